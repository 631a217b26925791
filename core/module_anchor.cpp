// The module's own translation unit; the plug-in's code comes whole from
// the kelvo_plugin library.
