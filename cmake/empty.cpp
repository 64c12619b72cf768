// Keeps the test-support library non-empty before any fixture builder exists.
