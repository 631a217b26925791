// A shared library that exports the four entry points' names as data, not
// as functions: whatever calls them jumps into these bytes.

#define TEST_DATA_EXPORT __attribute__((visibility("default")))

extern "C" {
TEST_DATA_EXPORT unsigned char DllGetClassObject[16] = {0xff, 0xff, 0xff, 0xff};
TEST_DATA_EXPORT unsigned char DllCanUnloadNow[16] = {0xff, 0xff, 0xff, 0xff};
TEST_DATA_EXPORT unsigned char DllRegisterServer[16] = {0xff, 0xff, 0xff, 0xff};
TEST_DATA_EXPORT unsigned char DllUnregisterServer[16] = {0xff, 0xff, 0xff, 0xff};
}
