// The service entry window's data as its actions share it: the document's model, the supplier's and the
// municipality's look-ups, the line being edited and its taxes, and the totals. The window and its XML import
// build on it.
#include "fiscal/services/entrada/Form_Cadastro_NotaServicoEntrada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <span>
#include <string>
#include <vector>
#include "app/sessao/DMAuxiliares.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "fiscal/services/entrada/CamposNFSEntrada.h"
#include "fiscal/services/entrada/NFSEntrada.h"
#include "fiscal/services/entrada/RegrasNFSEntrada.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::servicos {

using qv::core::AppError;
using qv::core::gui::API;
using qv::core::gui::DeQDate;
using qv::core::gui::QStr;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;
using enum qv::core::TMensagem;
using namespace entrada_detail;

namespace dados_nfs_entrada_detail {

// The supplier's contact and address, one line each, for the hint of its code.
QString DicaFornecedor(const qv::core::TClasseBase& p) {
  // The text starts with a space and a title, and each field then goes on a line of its own, so
  // the hint shows the title even for a supplier with no contact data.
  std::string s = " Dados do Destinatário:";
  for (const auto& [rotulo, campo] :
       {std::pair{" - Fone: ", "TELEFONE1"}, {" - CEP: ", "CEP"}, {" - Logradouro: ", "LOGRADOURO"},
        {" - Complemento: ", "COMPLEMENTOENDERECO"}, {" - Número: ", "NUMERO"}, {" - Bairro: ", "BAIRRO"},
        {" - Código Município: ", "CODMUNICIPIO"}, {" - Município: ", "MUNICIPIO"}, {" - UF: ", "UF"},
        {" - Código País: ", "CODPAIS"}, {" - País: ", "NOMEPAIS"}}) {
    // A supplier without an address reads its codes as 0: shown as nothing.
    const std::string v = p.CampoExiste(campo) && !p.GetCampo(campo).IsEmptyOrNull() ? p.GetCampo(campo).AsString() : "";
    // Only the value is dropped, never its line: a CEP that reads "0" gives " - CEP: " with
    // nothing after it, so the hint has the same lines for each supplier.
    s += std::string("\r\n") + rotulo + (v == "0" ? std::string() : v);
  }
  return qv::core::gui::QStr(s);
}

}  // namespace dados_nfs_entrada_detail

using namespace dados_nfs_entrada_detail;

// A null or absent MODELO reads as 0 through Int, which is also the value Inserindo gives a new
// note, so callers that test for 0 can't tell the two apart.
int TForm_Cadastro_NotaServicoEntrada::Modelo() const { return qv::text::Estreito<int>(Int(cdsDados, "MODELO"), "MODELO"); }

// The model combo calls this on each index change, also one made by code while lists or records
// load, hence the test for a dataset that isn't open.
void TForm_Cadastro_NotaServicoEntrada::ModeloMudou() {
  if (!cdsDados.Active()) return;
  municipios_->setEnabled(ModeloTransporte(Modelo()));
}

// Fills the supplier's key, external code, name and state together from one record, so they always
// describe the same supplier. Without pesquisa the typed code is tried first, and an empty code
// does nothing.
void TForm_Cadastro_NotaServicoEntrada::BuscaFornecedor(bool pesquisa) {
  const std::string codigo(qv::text::Apara(Txt(cdsDados, "CODEXFORNECEDOR")));
  // Each call builds a new query with only the supplier filter. The failed read below has the
  // typed code as a further filter, and passing that object on to the look-up window would limit
  // the window to the code that was not found.
  auto novo = [] {
    auto p = std::make_unique<qv::core::TClasseBase>("TPessoa");
    p->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"), {}, true);
    return p;
  };
  auto p = novo();
  if (!pesquisa) {
    if (codigo.empty()) return;
    p->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
    // A null or zero key counts as not found, even when the read itself succeeds.
    if (!p->Read() || p->GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
      p = novo();
      pesquisa = true;
    }
  }
  // Not found, or asked for: the look-up window over the suppliers; cancelled, nothing changes.
  if (pesquisa) p = qv::core::gui::TPesquisa::PesquisaClasse(std::move(p));
  if (!p || p->GetCampo("CODIGO").TryInt64().value_or(0) == 0) return;
  // The checks come first, so a cancelled look-up leaves the header's state as it was.
  if (!EmEdicao(cdsDados)) cdsDados.Edit();
  Poe(cdsDados, "CODFORNECEDOR", p->GetCampo("CODIGO"));
  Poe(cdsDados, "CODEXFORNECEDOR", Variant(p->GetCampo("CODIGOEXTERNO").AsString()));
  Poe(cdsDados, "NOMEFORNECEDOR", p->GetCampo("NOME"));
  // The state is written only if the dataset has that field; the three fields above are taken to
  // exist.
  if (auto* uf = cdsDados.FindField("UFFORNECEDOR")) uf->SetValue(p->GetCampo("UF"));
  if (auto* e = PaginaDados()->findChild<QLineEdit*>(QStringLiteral("edtCodFornecedor"))) e->setToolTip(DicaFornecedor(*p));
}

// Serves both places of a transport: fim picks the field CODMUNFIM or CODMUNINI and, as an index
// of 0 or 1, the matching name box.
void TForm_Cadastro_NotaServicoEntrada::BuscaMunicipio(bool fim, bool pesquisa) {
  if (!EmEdicao(cdsDados)) return;
  const char* campo = fim ? "CODMUNFIM" : "CODMUNINI";
  const auto codigo = Int(cdsDados, campo);
  if (!pesquisa && cdsDados.FieldByName(campo).IsNull()) return;
  // The old code goes before the search, so a cancelled look-up leaves 0 and an empty name.
  // ConfereGravacao then refuses the note if its model is a transport one.
  Poe(cdsDados, campo, Variant(0));
  nomeMunicipio_[fim]->clear();
  // The IBGE table the program ships; a code it lacks, or the button, opens its look-up.
  auto m = std::make_unique<qv::core::TClasseBase>("TMunicipio");
  // The tests run left to right: the button or a code of 0 or less goes straight to the look-up,
  // and the table is read only for a positive code typed by hand.
  if (pesquisa || codigo <= 0 || !m->Read(std::to_string(codigo)) || m->GetCampo("CODIGO").TryInt64().value_or(0) <= 0)
    m = qv::core::gui::TPesquisa::PesquisaMunicipio({});
  if (!m || m->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  Poe(cdsDados, campo, m->GetCampo("CODIGO"));
  nomeMunicipio_[fim]->setText(QStr(m->GetCampo("NOME").AsString()));
}

// Copies the current record of cdsItens into a plain structure for the tax rules. It moves nothing
// and writes nothing, so SomaTotais can call it for record after record.
LinhaNFSEntrada TForm_Cadastro_NotaServicoEntrada::LeLinha() const {
  LinhaNFSEntrada l;
  l.bruto = Num(cdsItens, "VALORBRUTO");
  l.frete = Num(cdsItens, "VALORFRETE");
  l.outros = Num(cdsItens, "OUTROSVALORES");
  l.desconto = Num(cdsItens, "DESCONTO");
  l.total = Num(cdsItens, "VALORTOTAL");
  l.origem = qv::text::Estreito<int>(Int(cdsItens, "CSTICMSORIGEM"), "CSTICMSORIGEM");
  l.codigoLst = Int(cdsItens, "CODIGOLST");
  l.natureza = Int(cdsItens, "NATUREZAOPERACAO");
  // ISS has no situation field in the line, so its first member is a fixed 0, where the other
  // three taxes carry their CST.
  l.iss = {0, Num(cdsItens, "BCISS"), Num(cdsItens, "ALIQUOTAISS"), Num(cdsItens, "VALORISS")};
  l.icms = {qv::text::Estreito<int>(Int(cdsItens, "CSTICMS"), "CSTICMS"), Num(cdsItens, "BCICMS"), Num(cdsItens, "ALIQUOTAICMS"),
            Num(cdsItens, "VALORICMS")};
  l.pis = {qv::text::Estreito<int>(Int(cdsItens, "CSTPIS"), "CSTPIS"), Num(cdsItens, "BCPIS"), Num(cdsItens, "ALIQUOTAPIS"),
           Num(cdsItens, "VALORPIS")};
  l.cofins = {qv::text::Estreito<int>(Int(cdsItens, "CSTCOFINS"), "CSTCOFINS"), Num(cdsItens, "BCCOFINS"), Num(cdsItens, "ALIQUOTACOFINS"),
              Num(cdsItens, "VALORCOFINS")};
  return l;
}

// Writes back only what the rules compute: the total and each tax's base, rate and value. Gross
// value, freight, discount and situations stay as the user typed them.
void TForm_Cadastro_NotaServicoEntrada::EscreveLinha(const LinhaNFSEntrada& l) {
  Dinheiro(cdsItens, "VALORTOTAL", l.total);
  const std::tuple<const ImpostoLinha&, const char*, const char*, const char*> impostos[] = {
      {l.iss, "BCISS", "ALIQUOTAISS", "VALORISS"},
      {l.icms, "BCICMS", "ALIQUOTAICMS", "VALORICMS"},
      {l.pis, "BCPIS", "ALIQUOTAPIS", "VALORPIS"},
      {l.cofins, "BCCOFINS", "ALIQUOTACOFINS", "VALORCOFINS"}};
  for (const auto& [i, base, aliquota, valor] : impostos) {
    Dinheiro(cdsItens, base, i.base);
    // The rate is stored as the plain number, while the amounts around it go through Currency.
    Poe(cdsItens, aliquota, Variant(i.aliquota));
    Dinheiro(cdsItens, valor, i.valor);
  }
  // A situation without base or rate locks them.
  for (auto [imposto, campos] : {std::pair{&l.icms, std::pair{"edtBCICMS", "edtALIQUOTAICMS"}},
                                 std::pair{&l.pis, std::pair{"edtBCPIS", "edtALIQUOTAPIS"}},
                                 std::pair{&l.cofins, std::pair{"edtBCCOFINS", "edtALIQUOTACOFINS"}}})
    for (const char* nome : {campos.first, campos.second})
      if (auto* e = editorLinha_->findChild<QLineEdit*>(QString::fromLatin1(nome))) e->setReadOnly(!imposto->editavel);
}

// Reads the line, applies the rules and writes it back, after each edited value or situation. It
// does nothing unless the line is open, since the writes need an open record.
void TForm_Cadastro_NotaServicoEntrada::CalculaLinha() {
  if (!EmEdicao(cdsItens)) return;
  LinhaNFSEntrada l = LeLinha();
  // The total has to come first: the PIS and COFINS calculations below take l.total as an argument
  // and would otherwise work on the total from before the edit.
  CalculaTotal(l);
  CalculaICMS(l);
  CalculaISS(l);
  CalculaPisCofins(l.pis, l.total, AliquotaPis());
  CalculaPisCofins(l.cofins, l.total, AliquotaCofins());
  EscreveLinha(l);
  if (auto* natureza = editorLinha_->findChild<QWidget*>(QStringLiteral("lcbNatureza"))) {
    natureza->setVisible(NaturezaVisivel(Modelo(), l));
    if (auto* f = qobject_cast<QFormLayout*>(natureza->parentWidget()->layout()))
      if (auto* rotulo = f->labelForField(natureza)) rotulo->setVisible(natureza->isVisibleTo(natureza->parentWidget()));
  }
  // A nature that is neither shown nor kept by the rules is set to null, so no value the user
  // can't see is saved with the line.
  if (!MantemNatureza(Modelo(), l) && !NaturezaVisivel(Modelo(), l)) Poe(cdsItens, "NATUREZAOPERACAO", Variant());
}

// Adds up the posted lines into the header. GravaLinha posts its line before calling this, and
// ExcluiLinha and Inserindo call it after removing records.
void TForm_Cadastro_NotaServicoEntrada::SomaTotais() {
  std::vector<LinhaNFSEntrada> linhas;
  const int atual = cdsItens.RecNo();
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) linhas.push_back(LeLinha());
  // The walk ends past the last record, so the position is restored for the grid; an empty dataset
  // has none to restore.
  if (atual > 0 && !cdsItens.IsEmpty()) cdsItens.SetRecNo(atual);
  const auto t = qv::servicos::SomaTotais(linhas);
  if (!EmEdicao(cdsDados)) cdsDados.Edit();
  const std::pair<const char*, Currency> totais[] = {
      {"TOTALBRUTOSERVICO", t.bruto}, {"TOTALDESCONTO", t.desconto}, {"TOTALLIQUIDO", t.liquido},
      {"TOTALBCISS", t.bcIss},        {"TOTALISS", t.iss},           {"TOTALBCICMS", t.bcIcms},
      {"TOTALICMS", t.icms},          {"TOTALBCPIS", t.bcPis},       {"TOTALPIS", t.pis},
      {"TOTALBCCOFINS", t.bcCofins},  {"TOTALCOFINS", t.cofins}};
  for (const auto& [campo, valor] : totais) Poe(cdsDados, campo, Variant(valor));
  // The post stores the totals in the header's record, and the edit right after it lets the user
  // go on typing in the header.
  cdsDados.Post();
  cdsDados.Edit();
}

}  // namespace qv::servicos
