// The code-template file ".qfcode" as the export dialog opens it; a template that reads
// is also expanded on the preview triangle, as the dialog's preview page does.
#include "FuzzInput.h"

#include "export/mCodeTemplate.h"
#include "export/mCodeTemplateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CodeTemplate code;
    if (ReadCodeTemplate(data, size, code)) {
        CodePreviewText(code);
    }
    return 0;
}
