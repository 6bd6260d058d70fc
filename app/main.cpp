// Entry point: everything lives in the app library so tests can drive it.
int main() { return 0; }
