// Fuzz target of the e-commerce answer readers: the order listing, the complete order and the
// catalogue answers. Refusing an answer is the readers' right; a crash, a hang or a leak is not.
#include "integrations/ecommerce/TrayRespostas.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const auto j = qv::ecommerce::LeJsonTray(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
  if (!j) return 0;
  try {
    qv::ecommerce::LeListagemPedidosTray(*j);
  } catch (const std::exception&) {
  }
  try {
    qv::ecommerce::LePedidoCompletoTray(*j);
  } catch (const std::exception&) {
  }
  try {
    qv::ecommerce::LeIdTray(*j);
  } catch (const std::exception&) {
  }
  qv::ecommerce::PrimeiraCausaTray(*j);
  qv::ecommerce::CausaStatusTray(*j);
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
