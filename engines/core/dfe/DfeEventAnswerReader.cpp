#include "engines/core/dfe/DfeEventAnswerReader.h"

#include "engines/core/DFeVariant.h"
#include "engines/core/Leitor.h"
#include "engines/core/dfe/DfeKind.h"
#include "platform/text/Texto.h"

#include <exception>
#include <string_view>

namespace dfe {

namespace {

std::string Texto(TLeitor& l, std::string_view tag) { return l.rCampo(dfeConversao::tcStr, tag).AsString(); }
int Inteiro(TLeitor& l, std::string_view tag) { return l.rCampo(dfeConversao::tcInt, tag).AsInteger(); }

bool ExtrairGrupo(const DfeKind& kind, TLeitor& l) {
  const std::string_view lote = kind.retEventBatchTag.empty() ? std::string_view("retEnvEvento") : kind.retEventBatchTag;
  for (const std::string_view tag : {lote, kind.retEventTag, std::string_view("retEvento")})
    if (!tag.empty() && !l.rExtrai(1, tag).empty()) return true;
  return false;
}

}  // namespace

bool DfeEventAnswerReader::Ler(TLeitor& l, DfeEventAnswer& r) const {
  try {
    l.Grupo = l.Arquivo;
    if (!ExtrairGrupo(FKind, l)) return false;
    r.achou = true;
    r.versao = l.rAtributo("versao").AsString();
    r.idLote = l.rCampo(dfeConversao::tcInt64, "idLote").AsInt64();
    r.tpAmb = Texto(l, "tpAmb");
    r.verAplic = Texto(l, "verAplic");
    r.cOrgao = Inteiro(l, "cOrgao");
    r.cStat = Inteiro(l, "cStat");
    r.xMotivo = Texto(l, "xMotivo");

    const std::string chave(FKind.keyTag);
    for (int k = 1;; ++k) {
      const std::string grupo = l.rExtrai(2, "infEvento", "", k);
      if (grupo.empty()) break;
      const std::size_t i = r.resultados.size();
      DfeEventAnswerItem& item = r.resultados.emplace_back();
      item.XML = qv::text::ComDeclaracaoXml(grupo);
      item.Id = l.rAtributo("Id").AsString();
      item.tpAmb = Texto(l, "tpAmb");
      item.verAplic = Texto(l, "verAplic");
      item.cOrgao = Inteiro(l, "cOrgao");
      item.cStat = Inteiro(l, "cStat");
      item.xMotivo = Texto(l, "xMotivo");
      item.chave = Texto(l, chave);
      item.tpEvento = Texto(l, "tpEvento");
      item.xEvento = Texto(l, "xEvento");
      item.nSeqEvento = Inteiro(l, "nSeqEvento");
      if (OnResultado) OnResultado(l, i);
      item.dhRegEvento = ParaDataHora(l.rCampo(dfeConversao::tcDatHor, "dhRegEvento"));
      item.nProt = Texto(l, "nProt");
      if (OnResultadoFim) OnResultadoFim(l, i);
    }
    if (r.resultados.empty() && umItemVazio) r.resultados.emplace_back();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace dfe
