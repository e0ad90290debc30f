// Test programs that start the web engine link this. The engine's own libraries (not built
// with the sanitizers) free some objects through a base type of another size and keep some
// for the process's life; those two reports are turned off for these programs only and only
// for the engine's libraries' leaks. Everything else stays checked.
extern "C" {

const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

const char* __lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n"; // the engine asks fontconfig for fonts it keeps
}
}
