// The main block: create the windows and run the loop.
int main() { return 0; }
