/*
 * Undoes account movements: each is marked as reversed, an opposite movement is posted, and the
 * source document goes back to its open state. EstornaMovimento decides by the document's kind
 * whether one movement or all of the document's live ones are reversed, then reopens the document
 * through a table of kinds. That table and the handler for receivable titles are shared static
 * state, which other modules fill in before a reversal needs them. The overload that takes an id
 * runs the work in a batch.
 */
#include "finance/Estorno.h"

#include <algorithm>
#include <set>
#include <string>

#include <QString>

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "finance/ContaMovimento.h"
#include "finance/pagar/TituloPagar.h"
#include "platform/ui/UiService.h"

namespace qv::finance {

using qv::core::Variant;

namespace {

using Reabertura = TEstorno::Reabertura;

// The kinds of finance's own documents; rooms above add theirs (RegistraReabertura).
std::vector<Reabertura>& Reaberturas() {
  // Each entry gives the kind, the class to update, the property that selects its rows, whether
  // that property is matched with the movement's own code instead of its CODDOCUMENTO, and the
  // values that mean "open". Kind 'O' uses the movement's code because one payment may cover many
  // commissions, each of which stores that code.
  static std::vector<Reabertura> tabela = {
      {'T', "TTituloPagar", "CODIGO", false,
       {{"PAGO", "N"},
        {"VALORPAGO", 0},
        {"PAGAMENTO", Variant::Null()},
        {"STATUS", "A"},
        {"DESCONTO", 0},
        {"ACRESCIMO", 0},
        {"PAGAMENTOPARCIAL", "N"}}},
      {'C', "TCartao", "CODIGO", false,
       {{"VALRECEBIDO", 0},
        {"DATAREMESSA", Variant::Null()},
        {"CODPLANOCONTA", 0},
        {"STATUS", "A"},
        {"CODCENTROCUSTO", 0}}},
      {'Q', "TChequeReceber", "CODIGO", false, {{"RECEBIDO", "N"}, {"STATUS", "A"}}},
      {'O', "TComissaoPagamento", "CODCONTAMOVIMENTO", true,
       {{"COMISSAOPAGA", "N"}, {"DATACOMISSAOPAGA", Variant::Null()}, {"CODCONTAMOVIMENTO", 0}}},
      {'H', "TChequePagar", "CODIGO", false,
       {{"PAGAMENTO", Variant::Null()},
        {"STATUS", "A"},
        {"CODCONTAPAGAMENTO", 0},
        {"CODPLANOCONTAS", 0},
        {"CODCENTROCUSTO", 0}}},
      {'Y', "TCarteiraDigital", "CODIGO", false,
       {{"VALRECEBIDO", Variant::Null()},
        {"VALORCOMISSAO", Variant::Null()},
        {"DATAREMESSA", Variant::Null()},
        {"STATUS", "A"}}},
  };
  return tabela;
}

const Reabertura* ReaberturaDo(char tipo) {
  for (const auto& r : Reaberturas())
    if (r.tipo == tipo) return &r;
  return nullptr;
}

// One set-based update of the document's class, in the open batch, with that class's update hooks.
void Reabre(const Reabertura& r, const Variant& chave) {
  // An entry's own factory wins; without one the class is created by name from the registry.
  auto doc = r.registro ? r.registro() : qv::core::TRegistroClasses::CriaOuGenerica(r.classe);
  auto coluna = [&](const char* prop) -> const qv::core::TCampos& {
    const qv::core::TCampos* c = doc->CampoByName(prop);
    // The update names a single table, so a property that is missing or linked from another table
    // is refused before any SQL is run.
    if (!c || c->Ligado(doc->TabelaPropria()))
      throw qv::core::AppError(std::string("Campo ") + prop + " da classe " + r.classe + " não localizado",
                               "Programador favor verificar");
    return *c;
  };
  std::string set;
  for (const auto& [prop, valor] : r.campos) {
    const auto& c = coluna(prop);
    set += (set.empty() ? "" : ", ") + c.NomeBancoDados() + " = " +
           (valor.IsNull() ? std::string("NULL") : qv::core::SqlLiteral(valor, c.TipoCampo()));
  }
  const auto& f = coluna(r.filtro);
  // The hooks run on an object with no record loaded, since the update may touch several rows;
  // they cannot rely on the fields of a particular document.
  doc->AntesDeAtualizar();
  qv::core::GatewaySQL().Executa("UPDATE " + doc->TabelaPropria() + " SET " + set + " WHERE " + f.NomeBancoDados() +
                                     " = " + qv::core::SqlLiteral(chave, f.TipoCampo()),
                                 doc->NomeClasse());
  doc->DepoisDeAtualizar();
}

// Empty until SetEstornoTituloReceber is called; until then a movement of kind 'N' is refused.
TEstorno::EstornoTitulo& EstornoTituloReceber() {
  static TEstorno::EstornoTitulo estorno;
  return estorno;
}

TContaMovimento& Movimento(qv::core::TClasseBase& o) {
  auto* m = dynamic_cast<TContaMovimento*>(&o);
  if (!m) throw qv::core::AppError("Classe TContaMovimento não registrada", "Programador favor verificar");
  return *m;
}

// Kinds whose document posted several movements at once: the reversal of any one of them takes
// every live one of the document.
bool DocumentoInteiro(char tipo) { return tipo == 'R' || tipo == 'T' || tipo == 'Q'; }

// An empty kind becomes '\0', which matches no special case and no built-in entry, so only the
// movement is reversed.
char Tipo(const TContaMovimento& m) {
  const std::string t = m.GetCampo("TIPODOCUMENTO").AsString();
  return t.empty() ? '\0' : t.front();
}

}  // namespace

void TEstorno::SetEstornoTituloReceber(EstornoTitulo estorno) { EstornoTituloReceber() = std::move(estorno); }

void TEstorno::RegistraReabertura(Reabertura reabertura) {
  auto& tabela = Reaberturas();
  // Registering a kind again replaces its entry, so the lookup never meets two for one letter.
  std::erase_if(tabela, [&](const Reabertura& r) { return r.tipo == reabertura.tipo; });
  tabela.push_back(std::move(reabertura));
}

void TEstorno::ReabreDocumento(char tipo, const TContaMovimento& m) {
  const Reabertura* r = ReaberturaDo(tipo);
  if (!r) return;  // kinds without a source document: the movement alone is reversed
  Reabre(*r, r->pelaChaveDoMovimento ? m.GetCampo("CODIGO") : m.GetCampo("CODDOCUMENTO"));
}

void TEstorno::MarcaEContrapoe(TContaMovimento& m) {
  // The original is marked before the copy is made. Both end with ESTORNADO "S", so a later search
  // for live movements finds neither.
  m.SetCampo("ESTORNADO", "S");
  m.Atualiza();

  TContaMovimento contra;
  for (const auto& c : m.Campos())
    if (!c.Ligado(m.TabelaPropria())) contra.SetCampo(c.NomeCampo(), c.Valor());
  // The copy must not carry the original's key, nor its external code, into the insert.
  contra.SetCampo("CODIGO", Variant::Null());
  contra.SetCampo("CODIGOEXTERNO", Variant::Null());
  contra.SetCampo("TIPO", m.GetCampo("TIPO").AsString() == "D" ? "C" : "D");
  contra.SetCampo("DESCRICAO", TContaMovimento::DescricaoEstorno(m.GetCampo("DESCRICAO").AsString()));
  // Being born reversed also keeps the insert hook from asking about the balance when a transfer's
  // credit is turned into a debit.
  contra.SetCampo("ESTORNADO", "S");
  contra.Insere();
}

int TEstorno::EstornaMovimentosDocumento(char tipoDocumento, std::int64_t codDocumento) {
  TContaMovimento filtro;
  filtro.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, std::string(1, tipoDocumento));
  filtro.SetFiltro("CODDOCUMENTO", qv::core::tcIgual, Variant(codDocumento));
  // Only live movements are taken, so those already reversed in the database get no second
  // counter-movement.
  filtro.SetFiltro("ESTORNADO", qv::core::tcIgual, "N");
  auto grupo = filtro.BDToList();
  // Ascending code order posts the counter-movements in the order of the originals.
  std::sort(grupo.begin(), grupo.end(), [](const auto& a, const auto& b) {
    return a->GetCampo("CODIGO").AsInt64() < b->GetCampo("CODIGO").AsInt64();
  });
  for (auto& o : grupo) MarcaEContrapoe(Movimento(*o));
  // Counts the movements reversed, not the counter-movements posted; 0 means that the document had
  // none live.
  return static_cast<int>(grupo.size());
}

void TEstorno::EstornaMovimento(TContaMovimento& m) {
  const char tipo = Tipo(m);
  const std::int64_t documento = m.GetCampo("CODDOCUMENTO").AsInt64();
  if (tipo == 'N') {
    // The title's reversal reopens it and reverses every live movement of the title, this one included.
    if (!EstornoTituloReceber())
      throw qv::core::AppError("Este movimento é de um título a receber: estorne-o pelo Contas a Receber.");
    EstornoTituloReceber()(documento);
    return;
  }
  // A payable title's payment brings its whole debt back: the open rest of a partial payment goes.
  if (tipo == 'T') TTituloPagar::CancelaRestante(documento);
  // The group is read afresh from the database and includes the movement received, so `m` itself
  // is not marked on this path.
  if (DocumentoInteiro(tipo)) {
    EstornaMovimentosDocumento(tipo, documento);
  } else {
    MarcaEContrapoe(m);
  }
  ReabreDocumento(tipo, m);
}

void TEstorno::ContaMovimento(std::int64_t pId) {
  qv::ui::EsperaAberta espera("Aguarde, Estornando ...");
  TContaMovimento m;
  // An id that is not positive or not found ends quietly, with no batch opened and no error
  // raised.
  if (pId <= 0 || !m.Read(std::to_string(pId)) || m.GetCampo("CODIGO").AsInt64() <= 0) return;
  qv::core::EmLote("TEstorno", [&] { EstornaMovimento(m); }, "Não foi possível estornar o movimento.");
}

// Opens no batch of its own, unlike the overload above, so whether the list is undone as a unit
// depends on the caller. Null entries are skipped.
void TEstorno::ContaMovimento(const std::vector<std::shared_ptr<TContaMovimento>>& pListContaMovimento) {
  if (pListContaMovimento.empty()) return;
  qv::ui::EsperaAberta espera("Aguarde, Estornando ...");
  // A document reversed whole by an earlier movement of the list is not reversed again: reads do
  // not see the batch's queued writes.
  std::set<std::pair<char, std::int64_t>> feitos;
  for (const auto& m : pListContaMovimento) {
    if (!m) continue;
    const char tipo = Tipo(*m);
    if (DocumentoInteiro(tipo) || tipo == 'N') {
      // With two 'T' movements of title 30 in the list, the first reverses both; the second finds
      // {'T', 30} already in the set and is passed over.
      if (!feitos.insert({tipo, m->GetCampo("CODDOCUMENTO").AsInt64()}).second) continue;
    }
    EstornaMovimento(*m);
  }
}

}  // namespace qv::finance
