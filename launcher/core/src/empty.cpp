// Keeps the core library non-empty until its first part lands.
