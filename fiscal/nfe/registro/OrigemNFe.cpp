/*
 * Keeps the register of document kinds a note can be built from and ties those documents to the
 * note. Each kind is a description registered once; a note carries a pointer to it plus the
 * documents' keys. Marking first updates the documents still free and then has the server compare
 * how many hold the note with how many were asked for, so the two statements must stay in that
 * order. Releasing goes the other way and sets the link back to 0.
 */
#include "fiscal/nfe/registro/OrigemNFe.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/base/Erros.h"
#include "core/data/Campos.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/text/Inteiro.h"

namespace qv::nfe {

namespace {

using qv::data::Variant;

// A static inside the function is built on first use, so kinds registered during program start-up
// find the list ready whatever the order of initialisation.
std::vector<TipoOrigemNFe>& Origens() {
  static std::vector<TipoOrigemNFe> o;
  return o;
}

// The origin's record: the one its room gave, else a plain record of its table.
std::unique_ptr<qv::core::TClasseBase> RegistroDe(const DescricaoOrigemNFe& m) {
  if (m.fabrica) return m.fabrica();
  return std::unique_ptr<qv::core::TClasseBase>(new qv::core::TClasseBase(m.classe));
}

// Stops a wrong field name in a description with an exception before any SQL is built from it.
std::string Coluna(const qv::core::TClasseBase& classe, std::string_view campo) {
  const auto* c = classe.CampoByName(campo);
  if (!c || c->Ligado(classe.TabelaPropria()))
    throw qv::core::AppError("Campo " + std::string(campo) + " da classe " + classe.NomeClasse() + " não localizado",
                             "Programador favor verificar");
  return c->NomeBancoDados();
}

}  // namespace

// Kinds are told apart by address, not content, and only the pointer is kept: the description must
// outlive every use of the register. Registering the same one twice adds nothing.
TipoOrigemNFe RegistraOrigemNFe(const DescricaoOrigemNFe& origem) {
  auto& o = Origens();
  if (std::find(o.begin(), o.end(), &origem) == o.end()) o.push_back(&origem);
  return &origem;
}

const std::vector<TipoOrigemNFe>& OrigensNFe() { return Origens(); }

TipoOrigemNFe OrigemNFePelaMarca(std::string_view marcaNaNota) {
  for (TipoOrigemNFe o : Origens())
    if (o->marcaNaNota && marcaNaNota == o->marcaNaNota) return o;
  return nullptr;
}

// Reads back what ListaDeCodigos writes: "(12, 7)" gives 12 and 7. One foreign character, a minus
// sign included, empties the whole result, so a damaged list never yields part of its keys.
std::vector<std::int64_t> CodigosDaLista(const std::string& lista) {
  std::vector<std::int64_t> r;
  std::string numero;
  bool valida = !lista.empty();
  for (char ch : lista) {
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      numero += ch;
    } else {
      if (!numero.empty()) r.push_back(qv::text::LeInteiro<long long>(numero).value_or(0));
      numero.clear();
      if (ch != '(' && ch != ')' && ch != ',' && ch != ' ') valida = false;
    }
  }
  // A list without its closing bracket ends on a digit, and its last number is still pending here.
  if (!numero.empty()) r.push_back(qv::text::LeInteiro<long long>(numero).value_or(0));
  if (!valida) r.clear();
  return r;
}

// No keys give empty text rather than "()", which SQL would not accept after IN.
std::string ListaDeCodigos(const std::vector<std::int64_t>& codigos) {
  if (codigos.empty()) return {};
  std::string s = "(";
  for (std::size_t i = 0; i < codigos.size(); ++i) s += (i ? ", " : "") + std::to_string(codigos[i]);
  return s + ")";
}

// The plural text is used only when the kind has one and there are at least two documents; the
// result is never null.
const char* TextoEsperaOrigem(const OrigemNFe& origem) {
  if (!origem.tipo) return "";
  if (origem.tipo->esperaVarios && origem.codigos.size() > 1) return origem.tipo->esperaVarios;
  return origem.tipo->espera ? origem.tipo->espera : "";
}

void MarcaOrigemNFe(const TNFe& nfe, const OrigemNFe& origem) {
  if (origem.Vazia()) return;
  const DescricaoOrigemNFe* m = origem.tipo;
  // The note's key may still be the one the server draws in the save's own request: the statements
  // name it bound, as the note's INSERT does.
  const qv::core::TCampos* chave = nfe.CampoByName("CODIGO");
  // A reserved key has no positive value yet, which is accepted; a missing key that is not
  // reserved stops the marking.
  const bool reservada = chave && chave->ChaveReservada() && chave->Valor().TryInt64().value_or(0) <= 0;
  if (!reservada && nfe.GetCampo("CODIGO").TryInt64().value_or(0) <= 0)
    throw qv::core::AppError("Erro ao Incluir", "NF-e sem código ao marcar sua origem.");
  const auto registro = RegistroDe(*m);
  const qv::core::TClasseBase& classe = *registro;
  // A kind with a field per direction (a stock count: entry or exit adjustment) takes the note's.
  std::string campoNota = m->campoNota ? m->campoNota : "";
  if (m->campoNotaEntrada && m->campoNotaSaida)
    campoNota = nfe.GetCampo("TIPOOPERACAO").TryInt64().value_or(1) == 0 ? m->campoNotaEntrada : m->campoNotaSaida;
  const bool temCampoProprio = m->campoTemNota && *m->campoTemNota;
  // One column tells whether the document is taken, the other receives the note's key; they are
  // the same unless the kind names a separate field.
  const std::string temNota = Coluna(classe, temCampoProprio ? std::string(m->campoTemNota) : campoNota);
  const std::string colNota = Coluna(classe, campoNota);

  // Keys and fixed values only: every value here is an integer or a constant of a kind's description.
  std::string onde = Coluna(classe, "CODIGO") + " IN " + ListaDeCodigos(origem.codigos);
  if (m->empresa) onde += " AND " + Coluna(classe, "CODEMPRESA") + " = " + std::to_string(qv::core::EmpresaLogada());
  std::string set;
  // Each value enters the SQL exactly as described, so a text constant must bring its own quotes.
  // The leading comma follows the note's key in the SET.
  for (const auto& [campo, valor] : m->fixos) set += ", " + Coluna(classe, campo) + " = " + valor;
  // Only a document with no mark is free: a return given back to stock without a note holds -1.
  const std::string livre = m->flag ? "COALESCE(" + temNota + ", 'N') <> 'S'" : "COALESCE(" + temNota + ", 0) = 0";

  // The note's key goes between the two pieces, as the value given to the link column.
  nfe.ExecutaComChave({"UPDATE " + classe.TabelaPropria() + " SET " + colNota + " = ",
                       set + " WHERE " + onde + " AND " + livre});
  // Rows of repeated keys count once.
  std::vector<std::int64_t> unicos;
  // With keys 5, 5 and 8, IN matches two rows, so two is the number to demand.
  for (auto c : origem.codigos)
    if (std::find(unicos.begin(), unicos.end(), c) == unicos.end()) unicos.push_back(c);
  const Variant recusa(std::string(m->recusa ? m->recusa : ""));
  // The free condition is left out because the rows just marked no longer meet it. If another note
  // already held one of two documents, the count is 1 against 2.
  nfe.ExecutaComChave({"SELECT exige_origens_nfe(" + std::to_string(unicos.size()) + ", (SELECT count(*) FROM " +
                           classe.TabelaPropria() + " WHERE " + onde + " AND " + colNota + " = ",
                       "), " + qv::core::SqlLiteral(recusa, qv::core::ftString) + ")"});
}

void LiberaOrigensSemNotaNFe(const TNFe& nfe) {
  const std::int64_t nota = nfe.GetCampo("CODIGO").TryInt64().value_or(0);
  if (nota <= 0) return;
  for (TipoOrigemNFe m : Origens()) {
    // Only kinds that ask for release and whose mark on this note is "S" are touched.
    if (!m->liberaSemNota || !m->marcaNaNota || nfe.GetCampo(m->marcaNaNota).AsString() != "S") continue;
    const auto registro = RegistroDe(*m);
    const qv::core::TClasseBase& classe = *registro;
    const std::string coluna = Coluna(classe, m->campoNota);
    // Matching on this note's key leaves documents linked to other notes alone. Only the link is
    // reset; the fixed values written at marking stay.
    qv::core::GatewaySQL().Executa("UPDATE " + classe.TabelaPropria() + " SET " + coluna + " = 0 WHERE " + coluna +
                                       " = " + std::to_string(nota),
                                   m->classe);
  }
}

}  // namespace qv::nfe
