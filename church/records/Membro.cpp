/*
 * Loads a member with its two child lists, stamps company and user on insert, and saves the whole
 * in one batch. Grava turns the grids' rows into items through preencheItens, then Insere or
 * Atualiza writes them with the member. For an update, ItensOldMembro must have been filled by
 * preencheItensOld beforehand, since Grava hands it over as the old state. ChecaMembro is not
 * called by Grava, so a caller that wants the check runs it first.
 */
#include "church/records/Membro.h"

#include "core/data/ItensGrade.h"
#include "core/net/Sessao.h"
#include "finance/receber/Lote.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"

namespace qv::igreja {

using qv::core::Variant;

namespace {

// The field by which a relative or an activity points to its member. The read, the grid items and
// both writes share this one name and must agree on it.
constexpr std::string_view kLigacao = "CODIGOMEMBRO";

}  // namespace

TMembro::TMembro() : TClasseBase("TMembro") {}
TMembro::~TMembro() = default;

void TMembro::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  qv::core::LeListasEmUmPedido({{"TMembroFamiliar", &ListaDadosFamiliar}, {"TMembroAtividade", &ListaDadosAtividade}},
                               kLigacao, GetCampo("CODIGO"));
}

void TMembro::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  SetCampo("USUARIO", Variant(qv::core::UsuarioLogado()));
}

// The caller's arguments are ignored: key and link are fixed here, which lets Grava call it with
// none.
void TMembro::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", kLigacao); }
void TMembro::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", kLigacao); }

void TMembro::preencheItens(std::string_view objetoitem, qv::data::DataSet& cds, std::string_view erro) {
  qv::core::ItensDaGrade(*this, objetoitem, cds, kLigacao, erro);
}

void TMembro::preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds) {
  qv::core::ItensOldDaGrade(objetoitem, cds, ItensOldMembro);
}

TMembroFamiliar::TMembroFamiliar() : TClasseBase("TMembroFamiliar") {}
TMembroAtividade::TMembroAtividade() : TClasseBase("TMembroAtividade") {}

namespace membro {

const std::vector<CodigoTexto>& Parentescos() {
  static const std::vector<CodigoTexto> t{{"P", "Pai"},     {"M", "Mãe"},      {"E", "Esposa"},
                                          {"R", "Marido"},  {"A", "Avô(ó)"},   {"T", "Tio(a)"},
                                          {"F", "Filho(a)"}, {"N", "Neto(a)"}, {"O", "Primo(a)"}};
  return t;
}

const std::vector<CodigoTexto>& EstadosCivis() {
  static const std::vector<CodigoTexto> t{
      {"S", "Solteiro"}, {"C", "Casado"}, {"E", "Separado"}, {"D", "Divorciado"}, {"V", "Viúvo"}};
  return t;
}

std::string TextoParentesco(std::string_view codigo) {
  for (const auto& p : Parentescos())
    if (codigo == p.codigo) return p.texto;
  return "Não Listado";
}

bool ParentescoComCasamento(std::string_view codigo) { return codigo == "E" || codigo == "R"; }

bool TelefoneInformado(std::string_view numero) {
  // The two masks differ in the blanks before the dash, four and five, and are compared after
  // trimming.
  const std::string_view t = qv::text::Apara(numero);
  return !t.empty() && t != "(  )    -" && t != "(  )     -";
}

std::vector<std::string> ChecaMembro(const qv::core::TClasseBase& m) {
  std::vector<std::string> itens;
  if (qv::text::Apara(m.GetCampo("NOME").AsString()).empty()) itens.emplace_back(" - Nome. ");
  if (qv::text::Apara(m.GetCampo("CPF").AsString()).empty()) itens.emplace_back(" - CPF. ");
  // One phone out of the four is enough, so a single item stands for all of them.
  bool algum = false;
  for (const char* f : {"TELEFONE1", "TELEFONE2", "CELULAR1", "CELULAR2"})
    algum = algum || TelefoneInformado(m.GetCampo(f).AsString());
  if (!algum) itens.emplace_back(" - Telefone ou Celular. ");
  return itens;
}

std::int64_t Grava(TMembro& m, qv::data::DataSet& familiares, qv::data::DataSet& atividades, bool novo) {
  const std::string_view erro = novo ? "Erro ao Incluir" : "Erro ao Alterar";
  qv::finance::receber::EmLoteRepassando("TMembro", [&] {
    // The items are rebuilt from the grids on each save, so a second save of the same object does
    // not add its rows twice.
    m.LimpaItens();
    // A new member's key is drawn in the save's own request; its lists are bound to it.
    if (!novo) {
      m.LimpaItensOld();
      for (const auto& o : m.ItensOldMembro) m.AddItemOld(o);
    }
    m.preencheItens("TMembroFamiliar", familiares, erro);
    m.preencheItens("TMembroAtividade", atividades, erro);
    if (novo) m.Insere();
    else m.Atualiza();
  });
  return m.GetCampo("CODIGO").TryInt64().value_or(0);
}

}  // namespace membro

}  // namespace qv::igreja
