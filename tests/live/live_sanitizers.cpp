// Leaks are the unit tests' to find. A scene runs the whole client, and at its exit, beside
// the web pages' helper process, the leak checker's own tracer crashed now and then and failed
// a scene that had passed.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
