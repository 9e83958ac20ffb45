#pragma once
// What the MDF-e window's files share: its cargo and loading tables, the grid, list and copy helpers and
// an editor's look-up button. Only the window's own sources include it.

#include "fiscal/mdfe/janelas/Form_Cadastro_MDFe.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include "app/configuracao/PapeisCadastro.h"
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/DMAuxiliares.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/forms/BarraPagina.h"
#include "core/data/RegistroClasses.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/PesquisaUseCase.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "fiscal/mdfe/envio/MDFeUtils.h"
#include "fiscal/mdfe/registro/MDFe.h"
#include "fiscal/mdfe/janelas/Form_ConsultaMDFe.h"
#include "fiscal/mdfe/janelas/Form_Input_AdicionaNFeMDFe.h"
#include "fiscal/mdfe/janelas/Form_Input_Atualizar_Xml_Mdfe.h"
#include "fiscal/mdfe/modelo/MDFeEmMontagem.h"
#include "engines/mdfe/MDFeWebServices.h"
#include "engines/mdfe/MotorMDFe.h"
#include "core/net/DAOConexao.h"
#include "fiscal/mdfe/janelas/ValidacaoMDFe.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "fiscal/seguros/Seguradoras.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>

namespace qv::mdfe::janela_mdfe {

using qv::core::gui::API;
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::data::Variant;
using enum qv::core::TMensagem;


// The MDF-e kind of the document numbering.
inline constexpr int kNumeracaoMDFe = 3;

// The cargo types, coded from 1 in this order.
inline constexpr const char* kTiposCarga[] = {"Granel Sólido",
                                       "Granel Líquido",
                                       "Frigorificada",
                                       "Conteinerizada",
                                       "Carga Geral",
                                       "Neogranel",
                                       "Perigosa (granel sólido)",
                                       "Perigosa (granel líquido)",
                                       "Perigosa (carga frigorificada)",
                                       "Perigosa (conteinerizada)",
                                       "Perigosa (carga geral)",
                                       "Granel pressurizada"};

// The loading and unloading places of a lotação: postal code, latitude and longitude.
inline constexpr const char* kLocaisLotacao[] = {"CEPCARREGAMENTO",    "LATITUDECARREGAMENTO",    "LONGITUDECARREGAMENTO",
                                          "CEPDESCARREGAMENTO", "LATITUDEDESCARREGAMENTO", "LONGITUDEDESCARREGAMENTO"};

inline std::string Letra(const qv::data::Field& f) {
  return f.IsNull() ? std::string() : qv::text::Maiusculas(std::string(qv::text::Apara(f.AsString())));
}

inline std::string TextoStatus(const std::string& letra) {
  if (letra == "C") return "Cancelado";
  if (letra == "A") return "Autorizado";
  if (letra == "X") return "Anulado";
  if (letra == "E") return "Encerrado";
  return "Não Processado";
}

inline QColor CorDaLinha(const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) {
  if (campo != "STATUS_STR") return QColor();
  const auto v = modelo.Valor(linha, "STATUS");
  const std::string l = v.IsEmptyOrNull() ? std::string() : qv::text::Maiusculas(v.AsString());
  if (l == "C") return QColor(Qt::red);
  if (l == "A") return QColor(Qt::darkGreen);
  if (l == "X") return QColor(128, 0, 0);
  if (l == "E") return QColor(Qt::blue);
  return QColor(Qt::black);
}

inline QTableView* GradeDe(qv::data::DataSet& ds, QWidget* pai, const QString& nome) {
  auto* g = new QTableView(pai);
  g->setObjectName(nome);
  g->setModel(new qv::core::gui::DataSetTableModel(ds, g));
  // Rows as tall as the house's grids', and three of them in sight while a row's editor is open below.
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
  qv::ui::keepRowsInSight(g);
  return g;
}

// A code-and-text list for a combo.
inline void ListaCodigos(qv::data::DataSet& cds, std::initializer_list<std::pair<int, const char*>> itens) {
  qv::core::gui::DefineGrade(cds, {{"CODIGO", qv::core::ftInteger, 0, "Código"},
                                   {"TEXTO", qv::core::ftString, 60, "Descrição"}});
  for (const auto& [k, t] : itens) cds.AppendRecords({{Variant(k), Variant(t)}});
  cds.First();
}

inline DbLookupCombo* Combo(const char* nome, qv::data::DataSet& ds, const char* campo, qv::data::DataSet& lista) {
  auto* c = EditorLigado<DbLookupCombo>(nome, ds, campo);
  c->SetLookup(&lista, "CODIGO", "TEXTO");
  return c;
}

// A grid's columns in this order, captioned as the window shows them.
inline void Colunas(QTableView* grade, qv::data::DataSet& ds, std::initializer_list<std::pair<const char*, const char*>> colunas) {
  std::vector<std::string> campos;
  for (const auto& [campo, rotulo] : colunas) {
    ds.FieldByName(campo).DisplayLabel = rotulo;
    campos.emplace_back(campo);
  }
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(grade->model())) m->SetColunas(std::move(campos));
}

// The vehicle grid, whose "Principal" cell is typed only while no vehicle row is open.
class ModeloVeiculo : public qv::core::gui::DataSetTableModel {
 public:
  using DataSetTableModel::DataSetTableModel;
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    auto f = DataSetTableModel::flags(i);
    if (DataSet().State() != qv::data::DataSetState::dsBrowse) f &= ~Qt::ItemIsEditable;
    return f;
  }
};

// The insurance grid's responsible document: the CPF of a natural person, the CNPJ otherwise.
class ModeloSeguro : public qv::core::gui::DataSetTableModel {
 public:
  using DataSetTableModel::DataSetTableModel;
  QVariant data(const QModelIndex& i, int role) const override {
    if (role == Qt::DisplayRole && CampoDaColuna(i.column()) == "CNPJRESPSEGURO" &&
        Valor(i.row(), "TIPOPESSOARESPSEGURO").TryInt64().value_or(0) == 1) {
      const auto cpf = Valor(i.row(), "CPFRESPSEGURO");
      return cpf.IsNull() ? QVariant() : QVariant(QString::fromStdString(cpf.AsString()));
    }
    return DataSetTableModel::data(i, role);
  }
};

// A coded column of an item grid shown by the text its combo lists for the code.
class TextoDoCodigo : public QStyledItemDelegate {
 public:
  TextoDoCodigo(QObject* pai, qv::data::DataSet& lista) : QStyledItemDelegate(pai) {
    for (lista.First(); !lista.Eof(); lista.Next())
      textos_.emplace(lista.FieldByName("CODIGO").AsInteger(),
                      QString::fromStdString(lista.FieldByName("TEXTO").AsString()));
    lista.First();
  }
  QString displayText(const QVariant& valor, const QLocale& local) const override {
    bool ok = false;
    const auto codigo = valor.toString().toLongLong(&ok);
    if (const auto t = textos_.find(codigo); ok && t != textos_.end()) return t->second;
    return QStyledItemDelegate::displayText(valor, local);
  }

 private:
  std::map<std::int64_t, QString> textos_;
};

inline void TextoNaColuna(QTableView* grade, const char* campo, qv::data::DataSet& lista) {
  auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(grade->model());
  if (const int c = m ? m->ColunaDoCampo(campo) : -1; c >= 0)
    grade->setItemDelegateForColumn(c, new TextoDoCodigo(grade, lista));
}

inline bool Positivo(const qv::data::Field& f) { return !f.IsNull() && f.AsCurrency() > qv::data::Currency(); }

// The children of one parent row, by its CONTROLE, copied whole (keys too) from `origem` to `destino`.
inline void CopiaFilhos(qv::data::DataSet& origem, qv::data::DataSet& destino, std::int64_t controle) {
  for (origem.First(); !origem.Eof(); origem.Next()) {
    if (origem.FieldByName("CONTROLE").IsNull() || origem.FieldByName("CONTROLE").AsInteger() != controle) continue;
    destino.Append();
    for (int i = 0; i < origem.FieldCount(); ++i)
      if (auto* f = destino.FindField(origem.Fields(i).FieldName())) f->SetValue(origem.Fields(i).Value());
    destino.Post();
  }
}

inline void ApagaFilhos(qv::data::DataSet& ds, std::int64_t controle) {
  ds.First();
  while (!ds.Eof()) {
    const auto& c = ds.FieldByName("CONTROLE");
    if (!c.IsNull() && c.AsInteger() == controle) ds.Delete();
    else ds.Next();
  }
}

// A parent saved: its edit copy replaces its children in the main list.
inline void GravaFilhos(qv::data::DataSet& edicao, qv::data::DataSet& principal, std::int64_t controle) {
  for (edicao.First(); !edicao.Eof(); edicao.Next()) {
    edicao.Edit();
    edicao.FieldByName("CONTROLE").SetValue(Variant(controle));
    edicao.Post();
  }
  ApagaFilhos(principal, controle);
  CopiaFilhos(edicao, principal, controle);
  edicao.EmptyDataSet();
}

// The search grid's columns; the tick first in the mail of several manifests. The company's default modal
// decides what a manifest is found by: the road's main plate and driver, or the waterway's trip number
// and vessel (3: waterway); the list then fits the smallest screen with its status and key whole.
inline std::vector<std::string> ColunasPesquisa(bool marcas, int modal) {
  std::vector<std::string> c = {"SERIE", "NUMERO", "DATAHORAEMISSAO"};
  if (modal == 3)
    c.insert(c.end(), {"NUMEROVIAGEM", "TIPOEMBARCACAO", "NOMEEMBARCACAO"});
  else
    c.insert(c.end(), {"PLACAPRINCIPAL", "NOMEMOTORISTA"});
  c.insert(c.end(), {"FORMAEMISSAO_STR", "STATUS_STR", "CHAVEACESSO"});
  if (marcas) c.insert(c.begin(), "MARCADO");
  return c;
}

inline bool Preenchido(const qv::data::Field& f) {
  return !f.IsNull() && !qv::text::Apara(f.AsString()).empty();
}

// The ellipsis button at the end of an editor, which opens a look-up.
template <class F>
void BotaoPesquisa(QLineEdit* editor, QObject* dono, F acao) {
  auto* b = editor->addAction(editor->style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  b->setObjectName(editor->objectName() + QStringLiteral("Botao"));
  QObject::connect(b, &QAction::triggered, dono, [acao] { qv::ui::guarded(acao); });
}

// The names of an own document's number, key and filter box on its sheet, and its kind for the user.
struct NomesDocumento {
  const char* numero;
  const char* rotuloNumero;
  const char* chave;
  const char* campoChave;
  const char* filtro;
  const char* tipo;
};

// An own document's number with its look-up (Enter or the button), its key shown and the box that
// leaves out those already in a manifest, as the NF-e and CT-e sheets both have them.
inline std::pair<QLineEdit*, QCheckBox*> CamposDoDocumento(QFormLayout* campos, QObject* dono, const NomesDocumento& n,
                                                    qv::data::DataSet& ds, std::function<void(bool)> pesquisa) {
  auto* numero = new QLineEdit;
  numero->setObjectName(QString::fromLatin1(n.numero));
  numero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), numero));
  BotaoPesquisa(numero, dono, [pesquisa] { pesquisa(true); });
  QObject::connect(numero, &QLineEdit::returnPressed, dono, [pesquisa] { qv::ui::guarded([&] { pesquisa(false); }); });
  campos->addRow(QString::fromUtf8(n.rotuloNumero), numero);
  auto* chave = EditorLigado<DbEdit>(n.chave, ds, n.campoChave);
  chave->setReadOnly(true);
  campos->addRow(QStringLiteral("Chave"), chave);
  auto* filtro = new QCheckBox(QStringLiteral("Filtrar Somente não emitidos"));
  filtro->setObjectName(QString::fromLatin1(n.filtro));
  filtro->setChecked(true);
  const std::string aviso = std::string("Vincular ") + n.tipo +
                            " já referenciado em outro MDF-e é de total responsabilidade do Emitente";
  QObject::connect(filtro, &QCheckBox::clicked, dono, [aviso](bool on) {
    if (!on) API::Mensagem(aviso, TmAviso);
  });
  campos->addRow(filtro);
  return {numero, filtro};
}


}  // namespace qv::mdfe::janela_mdfe

namespace qv::mdfe {

struct TForm_Cadastro_MDFe::PainelItem {
  qv::data::DataSet* ds = nullptr;
  QGroupBox* caixa = nullptr;
  QGroupBox* dados = nullptr;
  QFormLayout* campos = nullptr;
  QTableView* grade = nullptr;
  std::vector<QPushButton*> operacoes, edicao;
  std::function<void()> depoisDeCancelar;
  void Abre(bool aberto) {
    dados->setVisible(aberto);
    for (auto* b : operacoes) b->setVisible(!aberto);
    for (auto* b : edicao) b->setVisible(aberto);
    grade->setEnabled(!aberto);
  }
  void Cancela() {
    if (ds->State() != qv::data::DataSetState::dsBrowse) ds->Cancel();
    Abre(false);
    if (depoisDeCancelar) depoisDeCancelar();
  }
};

}  // namespace qv::mdfe
