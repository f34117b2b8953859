#include <link.h>

#include "ZorHostCommands.h"
#include "ZorPrintable.h"

void ZorHostPrintLoadedLibraries(FILE* iOut) {
  dl_iterate_phdr(
      [](dl_phdr_info* ipInfo, size_t, void* ipOut) {
        // The executable itself and the kernel's vDSO come without a file name.
        if (ipInfo->dlpi_name && *ipInfo->dlpi_name)
          std::fprintf(static_cast<FILE*>(ipOut), "zorhost: loaded %s\n",
                       ZorPrintable(ipInfo->dlpi_name).c_str());
        return 0;
      },
      iOut);
}
