/*
 * Parses the embedded table into one vector, built by the first call and shared by the later ones;
 * the language makes that first build thread-safe.
 */
#include "nfse/common/ServicosLC116.h"

#include "nfse/common/DadosEmbutidos.h"
#include "nfse/common/Municipios.h"

#include <charconv>
#include <stdexcept>

namespace nfse::common {

const std::vector<ItemServico>& ItensLC116() {
  static const std::vector<ItemServico> itens = [] {
    std::vector<ItemServico> v;
    // item;chave;descricao
    for (std::vector<std::string>& c : LinhasCsv(dados::ServicosLC116())) {
      int chave = 0;
      const char* fim = c.size() == 3 ? c[1].data() + c[1].size() : nullptr;
      // `fim` is null unless the row has three columns. The key must be consumed whole, so "10a"
      // is refused.
      if (!fim || c[1].empty() || std::from_chars(c[1].data(), fim, chave).ptr != fim)
        throw std::runtime_error("lc116-servicos.csv: uma linha que não é um item");
      v.push_back({std::move(c[0]), chave, std::move(c[2])});
    }
    return v;
  }();
  return itens;
}

}  // namespace nfse::common
