/*
 * Builds the ledger records that the stock writers insert and answers the questions they share:
 * where stock moves, which sign a note gives and which items changed. GravaLinhaSimples goes
 * through GravaLinha after cutting the document date with DataDoc. ComparaPorPosicao writes
 * nothing itself but calls back for lines and counter-lines, so an edit reaches the ledger as
 * reversals followed by new lines.
 */
#include "stock/LinhaEstoque.h"

#include <charconv>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/ClasseBase.h"
#include "core/net/Sessao.h"
#include "stock/DocumentoEstoque.h"

namespace qv::estoque {

using qv::data::Variant;

// The session's fields are set after the caller's, so a CODEMPRESA or USUARIO among `campos` would
// be overwritten.
void GravaLinha(std::string_view classe, std::initializer_list<CampoLinha> campos) {
  qv::core::TClasseBase linha(classe);
  for (const auto& [nome, valor] : campos) linha.SetCampo(nome, valor);
  const auto& s = qv::core::SessaoAtiva();
  linha.SetCampo("USUARIO", s.IDUsuario());
  linha.SetCampo("MAQUINA", s.IDmaquina());
  linha.SetCampo("CODEMPRESA", s.IDEmpresa());
  linha.SetCampo("CODREDE", s.IDRede());
  linha.Insere();
}

void GravaLinhaSimples(std::string_view classe, std::int64_t produto, std::int64_t local, double quantidade,
                       int tipoDoc, std::int64_t numeroDoc, const Variant& dataDoc) {
  GravaLinha(classe, {{"CODPRODUTO", produto},
                      {"CODLOCALESTOQUE", local},
                      {"QUANTIDADE", quantidade},
                      {"NUMERODOC", numeroDoc},
                      {"TIPODOC", tipoDoc},
                      {"DATADOC", DataDoc(dataDoc)}});
}

std::int64_t LocalPrincipal() {
  // Asked by every stock writer of an action (billing, the note): followed for the action.
  const std::string empresa = std::to_string(qv::core::SessaoAtiva().IDEmpresa());
  // The key carries the company so that two companies do not share an answer. With several
  // principal locations the lowest key wins; with none, no digits are parsed, codigo stays 0 and
  // the error below is raised.
  const std::string texto = qv::core::GatewaySQL().ValorDaAcao(
      "local_estoque_principal:" + empresa,
      "SELECT coalesce((SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_fl_principal = 'S' AND "
      "loe_cd_empresa = " + empresa + " ORDER BY 1 LIMIT 1)::text, '')",
      "TLocalEstoque");
  std::int64_t codigo = 0;
  std::from_chars(texto.data(), texto.data() + texto.size(), codigo);
  if (codigo <= 0) throw qv::core::AppError("Empresa sem local de estoque principal cadastrado.",
                                           "Cadastre um local de estoque principal em Cadastro › Local de Estoque.");
  return codigo;
}

Variant DataDoc(const Variant& v) {
  if (const auto* dh = v.Get<qv::data::DateTime>()) return Variant(dh->GetDate());
  return v;
}

Variant Agora() { return Variant(qv::data::Date::Hoje()); }

// An authorised outbound note (TIPOOPERACAO 1) answers -1 and its cancellation +1, so for 5 units
// the -5 and the +5 net to 0.
SinalNFe SinalDaNFe(const IDocumentoEstoque& nfe) {
  const std::string status = nfe.Texto("STATUS");
  if ((status != "A" && status != "C") || nfe.Inteiro("FINALIDADENOTA") == 2) return {};
  const bool autorizada = status == "A";
  switch (nfe.Inteiro("TIPOOPERACAO")) {
    case 0: return {true, autorizada ? 1.0 : -1.0};
    case 1: return {true, autorizada ? -1.0 : 1.0};
    default: return {true, 0.0};
  }
}

bool Composto(const IDocumentoEstoque& item) {
  return item.Inteiro("TIPO") == 4 && Sim(item.GetCampo("GERAPRODUCAOAUTOMATICA"));
}

// With old items A, B, C and new items A, D, where all qualify, an equal A writes nothing, B's
// counter-line comes before D's line, and C, past the end, gets its counter-line. An item inserted
// at the front therefore shifts the rest, and they are compared with different neighbours. A null
// item counts as absent.
ComparacaoItens ComparaPorPosicao(const std::vector<Item>& itens, const std::vector<Item>& old,
                                  const std::function<bool(Item)>& qualifica,
                                  const std::function<bool(const IDocumentoEstoque&, const IDocumentoEstoque&)>& igual,
                                  const std::function<void(const IDocumentoEstoque&)>& linha,
                                  const std::function<void(const IDocumentoEstoque&)>& contraLinha) {
  ComparacaoItens r;
  for (std::size_t k = 0; k < itens.size(); ++k) {
    const Item i = itens[k];
    const Item o = k < old.size() ? old[k] : nullptr;
    const bool antigo = o && qualifica(o);
    if (i && qualifica(i)) {
      if (!antigo) {
        r.adicionado = true;
        linha(*i);
      } else if (!igual(*i, *o)) {
        r.alterado = true;
        contraLinha(*o);
        linha(*i);
      }
    } else if (antigo) {
      r.alterado = true;
      contraLinha(*o);
    }
  }
  for (std::size_t k = itens.size(); k < old.size(); ++k)
    if (old[k] && qualifica(old[k])) {
      r.alterado = true;
      contraLinha(*old[k]);
    }
  return r;
}

Variant Carregado(const IDocumentoEstoque& d, std::string_view nome) {
  Variant v = d.GetCampoOld(nome);
  return v.IsEmpty() ? d.GetCampo(nome) : v;
}

}  // namespace qv::estoque
