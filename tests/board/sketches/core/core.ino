// Nothing: built once so that the whole core is compiled for the sketches
// that come after it.
void setup() {}
void loop() {}
