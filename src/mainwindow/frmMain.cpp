// Main window
