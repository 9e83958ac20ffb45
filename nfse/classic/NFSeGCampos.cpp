// What the classic engine's message builder writes alike in its ABRASF messages and its own-layout ones: the
// document as CNPJ or CPF, the administrator's keys, and Equiplano's entity by municipality. Both build on
// it.
#include "nfse/classic/NFSeG.h"

#include <cstdint>
#include <utility>

namespace nfse::classic {

using namespace dfeConversao;

void TNFSeG::Gera_CpfCnpj(const std::string& Documento, bool Agrupado, bool SoCnpj) {
  if (!Agrupado) {
    Gerador.wCampo(tcStr, "#2", "Cnpj", 14, 14, 1, Documento);
    return;
  }
  const char* grupo = SoCnpj ? "Cnpj" : "CpfCnpj";
  Gerador.wGrupo(grupo);
  if (Documento.size() > 11) {
    std::string d = Documento;
    if (Provedor == proAdm && d.size() == 14)
      d = d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
    Gerador.wCampo(tcStr, "#2", "Cnpj", 14, 18, 1, d);
  } else {
    Gerador.wCampo(tcStr, "#2", "Cpf", 11, 11, 1, Documento);
  }
  Gerador.wGrupo(std::string("/") + grupo);
}

void TNFSeG::Gera_ChavesAdm() {
  Gerador.wCampo(tcStr, "#4", "Key", 6, 80, 1, Key);
  Gerador.wCampo(tcStr, "#5", "Auth", 6, 50, 1, Auth);
  Gerador.wCampo(tcStr, "#6", "RequestId", 6, 50, 1, RequestId);
}

std::string TNFSeG::IdEntidadeEquiplano() const {
  static constexpr std::pair<std::int32_t, const char*> kEntidades[] = {
      {4102307, "23"}, {4104451, "51"},  {4104501, "50"}, {4104659, "141"}, {4107207, "68"}, {4107736, "140"},
      {4108403, "35"}, {4109807, "332"}, {4113304, "53"}, {4119608, "104"}, {4120606, "28"}, {4122008, "19"},
      {4123501, "54"}, {4125209, "163"}, {4126306, "61"}, {4127106, "260"}, {4127700, "136"}};
  for (const auto& [codigo, entidade] : kEntidades)
    if (codigo == CodMunicipio) return entidade;
  return {};
}

}  // namespace nfse::classic
