#pragma once

// The build hides every symbol by default; the shared platform libraries mark
// what they offer to the host and the modules with these.
#define KELVO_COM_API __attribute__((visibility("default")))
#define KELVO_FORMS_API __attribute__((visibility("default")))
