// Window layer tests
