// Filled in when the program lands.
