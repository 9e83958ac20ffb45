#pragma once
// A new product typed in "Cadastro de Produtos" as a user fills it for a save under the normal regime:
// the description, prices, units, group, CFOPs, CSTs, ICMS rate and NCM; the tests of other modules use
// it to make, through the window, the product whose register their own windows read.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/data/Variant.h"
#include "registers/janelas/Form_Cadastro_Produto.h"

namespace qv::registers::teste {

inline void PreencheProdutoValido(TForm_Cadastro_Produto& j, const std::string& nome, std::int64_t grupo) {
  using qv::data::Variant;
  const std::pair<const char*, Variant> v[] = {
      {"DESCRICAO", Variant(nome)},          {"PRECO", Variant(10.0)},         {"CUSTO", Variant(4.0)},
      {"CODUNIDADEENTRADA", Variant(1)},     {"CODUNIDADESAIDA", Variant(1)},  {"CODGRUPO", Variant(grupo)},
      {"CODCFOPENTRADA", Variant(1)},        {"CODCFOPSAIDA", Variant(242)},   {"CODORIGEMCSTENTRADA", Variant(1)},
      {"CODCSTENTRADA", Variant(1)},         {"ALIQUOTAICMS", Variant(18.0)},  {"CODNCM", Variant(1)},
      {"PERCENTUALREDBC", Variant(0.0)},     {"GERAPRODUCAOAUTOMATICA", Variant("N")},
      {"CODCSTPISSAIDA", Variant(1)},        {"CODCSTCOFINSSAIDA", Variant(1)}};
  for (const auto& [k, x] : v) j.cdsDados.FieldByName(k).SetValue(x);
}

}  // namespace qv::registers::teste
