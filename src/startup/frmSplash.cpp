// Splash window
