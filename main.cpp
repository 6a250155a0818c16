// Placeholder until the platform backend lands.
int main() { return 0; }
