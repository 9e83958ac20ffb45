// Fuzz target of the translation of libxml2's messages into Portuguese, one message per input: the message
// quotes the document's own values (an element's text, an attribute's value), so its text is as long and as
// strange as the document a service or a user sent. Crashing, recursing past the stack or leaking is a fault;
// the translation raises nothing.
#include "platform/text/MensagensLibXml.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  (void)qv::text::libxml::EmPortugues(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
