/*
 * Builds the window that keeps, per month and activity, the effective DAS rate and the IBS and CBS
 * shares of it, on top of the inherited register form. Most editors are bound to cdsDados, but the
 * month editor is not: SaiCompetencia carries its text into the record, while DepoisDeDeEditar,
 * Inserindo and the observer carry the record back into the text. MostraAliquotas recomputes the
 * label from the record whenever one of the three percentages changes. Saving passes through
 * SaiCompetencia first, so a month that can't be read stops it. The file import goes around the
 * editors: it parses, asks, loads and then searches again.
 */
#include "fiscal/nfe/janelas/Form_Cadastro_PartilhaDas.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "app/sessao/ListasIbsCbs.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "fiscal/nfe/calc/IbsCbsSimples.h"
#include "fiscal/nfe/registro/PartilhaDas.h"
#include "platform/data/DateTime.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"

namespace qv::nfe {

using qv::core::TMensagem;
using qv::core::gui::API;
using qv::data::DataSetState;
using qv::data::Variant;

namespace detail_partilhadas_janela {

// "01/2027" of the month's first day.
QString Mes(const qv::data::Date& d) {
  // A zero date gives empty text, not "00/0000".
  return d.IsZero() ? QString() : QString::asprintf("%02d/%04d", d.Mes(), d.Ano());
}

std::string Percentual(qv::data::Currency v) { return v.Formata(4) + "%"; }

}  // namespace detail_partilhadas_janela

using namespace detail_partilhadas_janela;

// Keeps the two widgets that no binding feeds, the month editor and the rates label, in step with
// changes made to cdsDados by code or by the bound editors.
struct TForm_Cadastro_PartilhaDas::Observador : qv::data::DataSetObserver {
  explicit Observador(TForm_Cadastro_PartilhaDas& j) : janela(j) {}
  void RecordChanged(qv::data::DataSet& ds, int campo) override {
    // An index outside the field list names no single field, so there is nothing to compare by
    // name.
    if (campo < 0 || campo >= ds.FieldCount()) return;
    const std::string& nome = ds.Fields(campo).FieldName();
    if (nome == "COMPETENCIA") {
      const auto& f = ds.Fields(campo);
      // setText does not emit editingFinished, so writing the month back here can't call
      // SaiCompetencia again.
      janela.edtCompetencia->setText(f.IsNull() ? QString() : Mes(f.AsDateTime().GetDate()));
    }
    if (nome == "ALIQUOTAEFETIVA" || nome == "PARTILHAIBS" || nome == "PARTILHACBS") janela.MostraAliquotas();
  }
  TForm_Cadastro_PartilhaDas& janela;
};

TForm_Cadastro_PartilhaDas::TForm_Cadastro_PartilhaDas(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_PartilhaDas"));
  setWindowTitle(QStringLiteral("Partilha do DAS (IBS/CBS)"));
  // Closing destroys the object, so the window must be created with new and its pointer not used
  // after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TPartilhaDas";
  resize(1024, 640);

  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"COMPETENCIA", qv::core::ftDate, 0, "Competência"},
                                           {"CATIVSN", qv::core::ftString, 2, "Atividade"},
                                           {"ALIQUOTAEFETIVA", qv::core::ftCurrency, 0, "Alíquota Efetiva (%)"},
                                           {"PARTILHAIBS", qv::core::ftCurrency, 0, "Parcela do IBS (%)"},
                                           {"PARTILHACBS", qv::core::ftCurrency, 0, "Parcela da CBS (%)"}});
  for (const char* c : {"ALIQUOTAEFETIVA", "PARTILHAIBS", "PARTILHACBS"}) {
    cdsPesquisa.FieldByName(c).DisplayFormat = "0.0000";
    cdsPesquisa.FieldByName(c).Decimais = 4;
  }
  // The cast gives null for another kind of model; the grid then simply keeps its own date text.
  if (auto* modelo = qobject_cast<qv::core::gui::DataSetTableModel*>(Grid()->model()))
    modelo->SetTextoDoCampo("COMPETENCIA", [](const Variant& v) {
      return v.IsEmptyOrNull() ? QString() : Mes(v.AsDateTime().GetDate());
    });
  // The list has to be filled before code 90 is looked up and deleted from it; the deletion
  // touches the record that Locate has just made current.
  qv::app::CarregaListaAtividadesSimples(cdsAtividade);
  // Revenue outside the Simples has no share of the DAS.
  if (cdsAtividade.Locate("CODIGO", {Variant("90")})) cdsAtividade.Delete();

  using namespace qv::core::gui;
  auto* g = new QGridLayout(PaginaDados());
  // Next free grid row. The lambda below captures it by reference and advances it once per caption
  // and editor pair.
  int l = 0;
  // Each caption names its editor, for a screen reader as for the eye.
  const auto linha = [&](const char* rotulo, QWidget* editor) {
    auto* r = new QLabel(QString::fromUtf8(rotulo));
    r->setBuddy(editor);
    g->addWidget(r, l, 0);
    g->addWidget(editor, l++, 1);
  };
  // Not bound: the month is typed as the DAS names it and stored as its first day.
  edtCompetencia = new QLineEdit;
  edtCompetencia->setObjectName(QStringLiteral("edtCompetencia"));
  // The mask keeps its slash in text() even when nothing is typed, which is why SaiCompetencia
  // counts digits and doesn't test for empty text.
  edtCompetencia->setInputMask(QStringLiteral("99/9999"));
  linha("Competência (MM/AAAA)", edtCompetencia);
  auto* atividade = EditorLigado<DbLookupCombo>("lcbAtividade", cdsDados, "CATIVSN");
  atividade->SetLookup(&cdsAtividade, "CODIGO", "TEXTO");
  linha("Atividade (cAtivSN)", atividade);
  linha("Alíquota Efetiva do DAS (%)", EditorLigado<DbNumberEdit>("edtAliquotaEfetiva", cdsDados, "ALIQUOTAEFETIVA"));
  linha("Parcela do IBS no DAS (%)", EditorLigado<DbNumberEdit>("edtPartilhaIbs", cdsDados, "PARTILHAIBS"));
  linha("Parcela da CBS no DAS (%)", EditorLigado<DbNumberEdit>("edtPartilhaCbs", cdsDados, "PARTILHACBS"));
  lblAliquotas = new QLabel;
  lblAliquotas->setObjectName(QStringLiteral("lblAliquotasDas"));
  lblAliquotas->setWordWrap(true);
  g->addWidget(lblAliquotas, l++, 0, 1, 2);
  auto* nota = new QLabel(QStringLiteral(
      "A alíquota efetiva e as parcelas do IBS e da CBS são as do PGDAS-D do mês, que o contador informa; as notas "
      "do mês aplicam à receita de cada item as parcelas da alíquota efetiva (alíquota efetiva × parcela ÷ 100)."));
  nota->setWordWrap(true);
  g->addWidget(nota, l++, 0, 1, 2);
  // The empty row after the last widget takes the spare height, keeping the editors together at
  // the top.
  g->setRowStretch(l, 1);
  g->setColumnStretch(1, 1);
  // The result is dropped here: leaving the editor only warns, and Gravar is where a false result
  // blocks. The guard keeps exceptions from crossing Qt's event loop.
  connect(edtCompetencia, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { SaiCompetencia(); }); });

  btnImportar = Barra(1)->addButton(QStringLiteral("btnImportarPartilha"), QStringLiteral("Importar Arquivo"));
  btnImportar->setToolTip(QStringLiteral("Carrega o arquivo do contador: competência;atividade;alíquota efetiva;"
                                         "parcela do IBS;parcela da CBS, uma linha por mês e atividade"));
  connect(btnImportar, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo da partilha do DAS"), QString(),
                                                           QStringLiteral("Arquivos de texto (*.csv *.txt)"));
      // A cancelled dialog returns an empty name, and nothing is read.
      if (!arquivo.isEmpty()) ImportaArquivo(arquivo.toStdString());
    });
  });
  // Attached last, because RecordChanged uses edtCompetencia without testing it for null.
  observador_ = std::make_unique<Observador>(*this);
  cdsDados.AddObserver(observador_.get());
}

TForm_Cadastro_PartilhaDas::~TForm_Cadastro_PartilhaDas() {
  // The observer must leave cdsDados while observador_ is still alive, that is, before the members
  // are destroyed. The editors are handled here too, since Qt deletes child widgets only in the
  // base destructor, after cdsAtividade is gone.
  cdsDados.RemoveObserver(observador_.get());
  qv::core::gui::DesligaEditores(this);
}

void TForm_Cadastro_PartilhaDas::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // The fields are set just below, so a data set still in browse is put into edit first; one
  // already inserting keeps its state.
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  // The month being invoiced, the trade's activity, until the user says otherwise.
  const qv::data::Date hoje = qv::data::Date::Hoje();
  cdsDados.FieldByName("COMPETENCIA").SetValue(Variant(qv::data::Date(hoje.Ano(), hoje.Mes(), 1)));
  cdsDados.FieldByName("CATIVSN").SetValue(Variant("01"));
  edtCompetencia->setText(Mes(qv::data::Date(hoje.Ano(), hoje.Mes(), 1)));
  MostraAliquotas();
}

bool TForm_Cadastro_PartilhaDas::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  const auto& f = cdsDados.FieldByName("COMPETENCIA");
  // The month editor is unbound, so it must be refilled by hand for the record now being edited.
  edtCompetencia->setText(f.IsNull() ? QString() : Mes(f.AsDateTime().GetDate()));
  MostraAliquotas();
  return r;
}

bool TForm_Cadastro_PartilhaDas::SaiCompetencia() {
  // Outside an edit there is no record to write to, and true lets the caller go on.
  if (!cdsDados.Active() || cdsDados.State() == DataSetState::dsBrowse) return true;
  const std::string t = edtCompetencia->text().toStdString();
  const std::string digitos = qv::text::SoDigitos(t);
  // "01/2027" becomes "012027", giving month 1 and year 2027. "1/2027" leaves five digits, so both
  // stay 0 and the test below refuses it, as it does month 13 or year 1999.
  const int mes = digitos.size() == 6 ? qv::text::LeInteiro<int>(digitos.substr(0, 2)).value_or(0) : 0;
  const int ano = digitos.size() == 6 ? qv::text::LeInteiro<int>(digitos.substr(2)).value_or(0) : 0;
  if (mes < 1 || mes > 12 || ano < 2000) {
    API::Mensagem("A Competência \"" + t + "\" não é um mês: informe-a como MM/AAAA (01/2027).", TMensagem::TmAdvertencia);
    edtCompetencia->setFocus();
    return false;
  }
  // Day 1 is always stored, so one month has a single date value.
  cdsDados.FieldByName("COMPETENCIA").SetValue(Variant(qv::data::Date(ano, mes, 1)));
  return true;
}

void TForm_Cadastro_PartilhaDas::MostraAliquotas() {
  // The label is null until the constructor creates it.
  if (!lblAliquotas) return;
  // An empty data set in browse has no record to show; while inserting, the state is no longer
  // browse and the rates are shown.
  if (!cdsDados.Active() || (cdsDados.IsEmpty() && cdsDados.State() == DataSetState::dsBrowse)) {
    lblAliquotas->clear();
    return;
  }
  // A scratch object for the calculation only; nothing is written to the record. By the formula in
  // the window's note, an effective rate of 8 with an IBS share of 15 gives 8 × 15 ÷ 100 =
  // 1.2000%.
  qv::nfe::calc::PartilhaDas p;
  p.aliquotaEfetiva = cdsDados.FieldByName("ALIQUOTAEFETIVA").AsCurrency();
  p.partilhaIbs = cdsDados.FieldByName("PARTILHAIBS").AsCurrency();
  p.partilhaCbs = cdsDados.FieldByName("PARTILHACBS").AsCurrency();
  lblAliquotas->setText(QString::fromStdString("Alíquotas sobre a receita do item: IBS " + Percentual(p.AliquotaIbs()) +
                                               ", CBS " + Percentual(p.AliquotaCbs())));
}

void TForm_Cadastro_PartilhaDas::Gravar() {
  // Checked again because editingFinished may not have fired, as when Enter is pressed on an
  // incomplete mask. SaiCompetencia has already told the user, so the abort carries no message,
  // and it comes before the inherited save.
  if (!SaiCompetencia()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

void TForm_Cadastro_PartilhaDas::ImportaArquivo(const std::string& caminho) {
  const auto texto = qv::text::LeArquivo(caminho);
  if (!texto) throw qv::core::AppError("Arquivo da partilha do DAS", "Não foi possível ler o arquivo " + caminho + ".");
  // Parsed before the question, so the count asked about is that of the lines read: three months
  // of two activities show as 6. Up to the confirmation nothing has been stored.
  const auto linhas = LeArquivoPartilhaDas(*texto);
  if (!API::Mensagem("Carregar a partilha do DAS de " + std::to_string(linhas.size()) +
                         " mês(es) e atividade(s) do arquivo? Os meses e atividades que a empresa já tem são substituídos.",
                     TMensagem::TmConfirma))
    return;
  const auto carga = CarregaPartilhaDas(linhas);
  API::Mensagem("Partilha do DAS carregada: " + std::to_string(carga.incluidas) + " incluída(s), " +
                    std::to_string(carga.alteradas) + " alterada(s).",
                TMensagem::TmAviso);
  // The load does not pass through this window's data sets, so the search is run again to show the
  // new rows.
  Pesquisar();
}

}  // namespace qv::nfe
