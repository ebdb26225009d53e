// Base of every window: load, unload, show, modal show
