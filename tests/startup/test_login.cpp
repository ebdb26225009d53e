// Log-in window tests
