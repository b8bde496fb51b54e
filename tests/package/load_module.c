/* Loads a module as the simulator does at start, without calling it: every library and symbol
   version it needs must be there. The SDK functions stay unresolved until first called. */
#include <dlfcn.h>
#include <stdio.h>

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: load_module MODULE\n");
        return 2;
    }
    void *module = dlopen(argv[1], RTLD_LAZY | RTLD_LOCAL);
    if (module == NULL) {
        printf("%s\n", dlerror());
        return 1;
    }
    if (dlsym(module, "XPluginStart") == NULL) {
        printf("%s has no XPluginStart\n", argv[1]);
        return 1;
    }
    return 0;
}
