/*
 * Edits the settings of one sales terminal, held in the shared object that ConfiguracoesPdv()
 * returns. The constructor builds the tab pages and registers in ligacoes_ a pair of functions for
 * each editor: carrega copies a setting to the widget, aplica copies it back. Editar loads the
 * chosen terminal into the shared object and runs each carrega; Gravar runs each aplica and then
 * saves under the key in ValorCampoChaveMasterEmEdicao. The PDV page is one such pair covering a
 * whole grid, whose rows in cdsConfig are built from kLinhasPdv. The pairs keep pointers into the
 * shared object, so it must stay at the same address while the form lives.
 */
#include "sales/janelas/Form_Cadastro_Configuracao_Pdv.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/cadastros/Form_SelecionaCertificado.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/PesquisaUseCase.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"
#include "sales/ConfiguracoesPdv.h"

namespace qv::vendas {

using qv::core::Variant;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;

namespace {

// Used by three combos: the receipt printer and the two delivery printers. They are editable, so a
// stored name outside this list still shows.
const QStringList kImpressoras = {"BEMATECH", "DARUMA", "ELGIN", "EPSON", "A4", "OUTROS"};
// The trailing spaces are part of the text. The scale model is stored in capitals, so the first
// entry becomes "NENHUM ", the same text the constructor passes as the default.
const QStringList kBalancas = {"Nenhum ", "Filizola", "Toledo", "Toledo2090", "Toledo2180", "Urano",
                               "LucasTec", "Magna", "Digitron", "Magellan", "UranoPOP", "Mervo",
                               "Rinnert", "Muller", "Saturno", "AFTS", "Generica", "Libratek "};
const QStringList kVelocidades = {"2400", "9600", "38400", "115200"};


// The rows of the "PDV" tab: key, description, editor kind, procedure, field.
struct LinhaPdv {
  // Ties the row to its setting. CampoBooleano compares it with exact case, while cdsConfig holds
  // it in capitals.
  const char* chave;
  const char* descricao;
  int tipo;  // 0 Sim/Não, 1 text with a procedure, 2 number, 3 list
  // 1 gives the row's editor a folder button; 0 means no procedure.
  int procedimento;
};
// A new Yes/No row also needs an entry in CampoBooleano; without it AbasteceDadosAbaPdv would fill
// the row with the text meant for kind 3. Kinds 1, 2 and 3 are each tied to one fixed setting, so
// a second row of such a kind needs new code for loading and saving.
constexpr LinhaPdv kLinhasPdv[] = {
    {"EditaValorUnitarioVenda", "Edita valor unitário na venda", 0, 0},
    {"CodigoBarrasDireto", "Código de barras direto", 0, 0},
    {"CaixaRapido", "Caixa rápido", 0, 0},
    {"RequerSenhaCancelamentos", "Requer senha para cancelamentos", 0, 0},
    {"UtilizaGaveta", "Utiliza gaveta", 0, 0},
    {"ImprimePedido", "Imprime pedido", 0, 0},
    {"ImprimePedidoDisparo", "Imprime pedido em impressora de disparo", 0, 0},
    {"ImprimeNotaPromissoria", "Imprime nota promissória", 0, 0},
    {"ImprimeSegundaViaSangriaSuprimento", "Imprime segunda via de sangria e suprimento", 0, 0},
    {"ImprimeSegundaViaPromissoria", "Imprime segunda via de promissória", 0, 0},
    {"PathArquivoDisparo", "Caminho dos arquivos para disparo", 1, 1},
    {"IdentificaFuncionario", "Identifica funcionário", 0, 0},
    {"TipoCodigoPreferencialPesquisa", "Tipo de código preferencial na pesquisa de produto", 3, 0},
    {"PermiteVendaEstoqueNegativo", "Permite venda com estoque negativo", 0, 0},
    {"TamanhoCodigoBalanca", "Tamanho código do produto na etiqueta de balança", 2, 0},
    {"ExibeCustoConsultaProduto", "Exibe custo do produto na tela de pesquisa", 0, 0},
    {"ExibeSaldoConsultaCliente", "Exibe saldo do cliente na tela de pesquisa", 0, 0},
    {"EmitePreVenda", "Emite Pré-Venda", 0, 0},
    {"RequerSenhaCancelamentoItem", "Requer senha para cancelamento de itens", 0, 0},
    {"SenhaOperacoesCaixa", "Requer senha para operações de caixa (sangria, suprimento, fechamento...)", 0, 0},
    {"SenhaDescontos", "Requer senha para efetuar descontos", 0, 0},
    {"SenhaParaAbrirGaveta", "Requer senha para abrir a gaveta", 0, 0},
};

// The Boolean fields of the "PDV" rows of kind 0, by key.
bool* CampoBooleano(TConfigPDV& p, std::string_view chave) {
  // The pointers lead into p itself, so the caller can read or write the setting through the
  // result. A key that is not a Boolean setting gives null, which callers use to tell the kinds
  // apart.
  const std::pair<const char*, bool*> campos[] = {
      {"EditaValorUnitarioVenda", &p.EditaValorUnitarioVenda},
      {"CodigoBarrasDireto", &p.CodigoBarrasDireto},
      {"CaixaRapido", &p.CaixaRapido},
      {"RequerSenhaCancelamentos", &p.RequerSenhaCancelamentos},
      {"UtilizaGaveta", &p.UtilizaGaveta},
      {"ImprimePedido", &p.ImprimePedido},
      {"ImprimePedidoDisparo", &p.ImprimePedidoDisparo},
      {"ImprimeNotaPromissoria", &p.ImprimeNotaPromissoria},
      {"ImprimeSegundaViaSangriaSuprimento", &p.ImprimeSegundaViaSangriaSuprimento},
      {"ImprimeSegundaViaPromissoria", &p.ImprimeSegundaViaPromissoria},
      {"IdentificaFuncionario", &p.IdentificaFuncionario},
      {"PermiteVendaEstoqueNegativo", &p.PermiteVendaEstoqueNegativo},
      {"ExibeCustoConsultaProduto", &p.ExibeCustoConsultaProduto},
      {"ExibeSaldoConsultaCliente", &p.ExibeSaldoConsultaCliente},
      {"EmitePreVenda", &p.EmitePreVenda},
      {"RequerSenhaCancelamentoItem", &p.RequerSenhaCancelamentoItem},
      {"SenhaOperacoesCaixa", &p.SenhaOperacoesCaixa},
      {"SenhaDescontos", &p.SenhaDescontos},
      {"SenhaParaAbrirGaveta", &p.SenhaParaAbrirGaveta}};
  for (const auto& [k, f] : campos)
    if (chave == k) return f;
  return nullptr;
}

// The value column's editor follows the row's kind: "Sim"/"Não", a number, the preferred code, or
// a text whose ellipsis button runs the row's procedure (1: the folder of the files to send).
class DelegateValor : public QStyledItemDelegate {
 public:
  // The model is kept by reference and must outlive any use of the delegate. The folder chooser
  // comes in as a function, so the delegate needs no knowledge of the form.
  DelegateValor(qv::core::gui::DataSetTableModel& modelo, QObject* dono, std::function<std::string()> pasta)
      : QStyledItemDelegate(dono), modelo_(modelo), pasta_(std::move(pasta)) {}
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    // The kind comes from a field of the row that the grid does not show. A row without one is
    // edited as plain text.
    const auto tipo = modelo_.Valor(i.row(), "Tipo").TryInt64().value_or(1);
    if (tipo == 1 && modelo_.Valor(i.row(), "IdProcedure").TryInt64().value_or(0) == 1) {
      auto* caixa = new QWidget(pai);
      // The container is a plain widget and paints no background by default, so the cell's text
      // would show through.
      caixa->setAutoFillBackground(true);
      auto* l = new QHBoxLayout(caixa);
      l->setContentsMargins(0, 0, 0, 0);
      l->setSpacing(0);
      auto* botao = new QToolButton(caixa);
      // PastaDe recognises this composite editor by the button's name, so the two must match.
      botao->setObjectName(QStringLiteral("btnPastaDisparo"));
      botao->setText(QStringLiteral("..."));
      auto* texto = new QLineEdit(caixa);
      l->addWidget(botao);
      l->addWidget(texto, 1);
      // The view gives focus to the container, and the proxy passes it on to the text box.
      caixa->setFocusProxy(texto);
      // The click handler keeps its own copy of the function and so does not depend on the
      // delegate.
      auto pasta = pasta_;
      QObject::connect(botao, &QToolButton::clicked, caixa, [pasta, texto] {
        qv::ui::guarded([&] {
          const auto escolhida = pasta();
          // An empty result means that no folder was chosen, and the present text stays.
          if (!escolhida.empty()) texto->setText(QStr(escolhida));
        });
      });
      return caixa;
    }
    if (tipo == 0 || tipo == 3) {
      auto* c = new QComboBox(pai);
      // The save compares the cell with "Sim" and "Código", so these texts must stay equal to the
      // ones tested there and written by AbasteceDadosAbaPdv.
      c->addItems(tipo == 0 ? QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}
                            : QStringList{QStringLiteral("Código"), QStringLiteral("Referência")});
      return c;
    }
    if (tipo == 2) {
      auto* s = new QSpinBox(pai);
      s->setRange(0, 99);
      return s;
    }
    return QStyledItemDelegate::createEditor(pai, o, i);
  }
  void setEditorData(QWidget* e, const QModelIndex& i) const override {
    // The composite is tested first because it is neither a combo nor a spin box and would
    // otherwise fall to the base class. Text that is not a number opens the spin box at 0.
    if (auto* t = PastaDe(e)) t->setText(i.data().toString());
    else if (auto* c = qobject_cast<QComboBox*>(e)) c->setCurrentText(i.data().toString());
    else if (auto* s = qobject_cast<QSpinBox*>(e)) s->setValue(i.data().toString().toInt());
    else QStyledItemDelegate::setEditorData(e, i);
  }
  void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override {
    // Each branch writes text, even for numbers, because the Valor field is a string for all
    // kinds.
    if (auto* t = PastaDe(e)) m->setData(i, t->text());
    else if (auto* c = qobject_cast<QComboBox*>(e)) m->setData(i, c->currentText());
    else if (auto* s = qobject_cast<QSpinBox*>(e)) m->setData(i, QString::number(s->value()));
    else QStyledItemDelegate::setModelData(e, m, i);
  }

 private:
  static QLineEdit* PastaDe(QWidget* e) {
    // Returns null for an editor without the folder button, which is how both callers detect the
    // other kinds.
    return e->findChild<QToolButton*>(QStringLiteral("btnPastaDisparo")) ? e->findChild<QLineEdit*>() : nullptr;
  }
  qv::core::gui::DataSetTableModel& modelo_;
  std::function<std::string()> pasta_;
};

}  // namespace

TForm_Cadastro_Configuracao_Pdv::TForm_Cadastro_Configuracao_Pdv(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Configuracao_Pdv"));
  setWindowTitle(QStringLiteral("Configuração de Pdv"));
  setAttribute(Qt::WA_DeleteOnClose);
  RegistraClassesPdv();
  NomeClasse = "TPdv";
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);
  // Terminals are created in their register and never deleted.
  for (const char* nome : {"BT_INSERIR", "BT_EXCLUIR"})
    if (auto* b = findChild<QToolButton*>(QString::fromLatin1(nome))) {
      // Hidden as well as disabled, so a click or a shortcut cannot start the action either.
      b->hide();
      b->setEnabled(false);
    }
  using qv::core::ftDateTime;
  using qv::core::ftInteger;
  using qv::core::ftMemo;
  using qv::core::ftString;
  // The first six fields follow the order of the query's columns, because Pesquisar copies them by
  // position. The seventh, PDVCAIXA_STR, is worked out there from PDVCAIXA.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"CODEXTERNO", ftInteger, 0, "Código"},
                                           {"NOMEPDV", ftString, 20, "Descrição"},
                                           {"PDVCAIXA", ftString, 1, "PDVCAIXA", false},
                                           {"ULTIMAALTERACAO", ftDateTime, 0, "Última Alteração Config"},
                                           {"CONFIGPDV", ftMemo, 0, "CONFIGPDV", false},
                                           {"PDVCAIXA_STR", ftString, 3, "Caixa"}});
  qv::core::gui::DefineGrade(cdsConfig, {{"ConfigChave", ftString, 50, "ConfigChave", false},
                                         {"Descricao", ftString, 100, "Configuração"},
                                         {"Valor", ftString, 200, "Valor"},
                                         {"Tipo", ftInteger, 0, "Tipo", false},
                                         {"IdProcedure", ftInteger, 0, "IdProcedure", false}});
  // Rows appear in order of description, not in the order of kLinhasPdv, so code must find a row
  // by ConfigChave and not by its position in the table.
  cdsConfig.SetIndexFieldNames("Descricao");

  // The functions stored below refer to the configuration object itself, not to this local name,
  // and stay usable after the constructor ends.
  auto& c = ConfiguracoesPdv();
  // This helper and those that follow create one editor, place it and register its pair, so a
  // setting added through them is loaded and saved with no further code.
  auto chk = [this](QBoxLayout* l, const char* nome, const char* texto, bool* f) {
    auto* w = new QCheckBox(QString::fromUtf8(texto));
    w->setObjectName(QString::fromLatin1(nome));
    l->addWidget(w);
    ligacoes_.push_back({[w, f] { w->setChecked(*f); }, [w, f] { *f = w->isChecked(); }});
    return w;
  };
  auto txt = [this](QFormLayout* f, const char* nome, const char* rotulo, std::string* campo, bool senha = false) {
    auto* w = new QLineEdit;
    w->setObjectName(QString::fromLatin1(nome));
    if (senha) {
      w->setEchoMode(QLineEdit::Password);
      auto* linha = new QHBoxLayout;
      auto* mostra = new QToolButton;
      mostra->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Mostra"));
      mostra->setText(QStringLiteral("Mostrar"));
      QObject::connect(mostra, &QToolButton::clicked, w, [w, mostra] {
        // The state is read before it is flipped, and the button then names the opposite action:
        // after revealing the text it reads "Ocultar".
        const bool oculto = w->echoMode() == QLineEdit::Password;
        w->setEchoMode(oculto ? QLineEdit::Normal : QLineEdit::Password);
        mostra->setText(oculto ? QStringLiteral("Ocultar") : QStringLiteral("Mostrar"));
      });
      linha->addWidget(w, 1);
      linha->addWidget(mostra);
      f->addRow(QString::fromUtf8(rotulo), linha);
    } else {
      f->addRow(QString::fromUtf8(rotulo), w);
    }
    // The text is copied both ways as typed, without trimming or checking.
    ligacoes_.push_back({[w, campo] { w->setText(QStr(*campo)); }, [w, campo] { *campo = StdStr(w->text()); }});
    return w;
  };
  auto lista = [this](QFormLayout* f, const char* nome, const char* rotulo, const QStringList& itens, bool maiusculas,
                      std::string* campo, const char* inicial) {
    auto* w = new QComboBox;
    w->setObjectName(QString::fromLatin1(nome));
    // Editable, so values outside the list can be typed and a stored value that is not listed can
    // still be shown.
    w->setEditable(true);
    w->addItems(itens);
    w->setCurrentText(QString::fromUtf8(inicial));
    f->addRow(QString::fromUtf8(rotulo), w);
    const QString padrao = QString::fromUtf8(inicial);
    // An empty setting shows the default, and saving then stores that default. With capitals on,
    // choosing "Toledo" stores "TOLEDO".
    ligacoes_.push_back({[w, campo, padrao] { w->setCurrentText(campo->empty() ? padrao : QStr(*campo)); },
                         [w, campo, maiusculas] {
                           *campo = StdStr(maiusculas ? w->currentText().toUpper() : w->currentText());
                         }});
    return w;
  };
  auto velocidade = [this](QFormLayout* f, const char* nome, int* campo, const char* inicial, int semNumero) {
    auto* w = new QComboBox;
    w->setObjectName(QString::fromLatin1(nome));
    w->setEditable(true);
    w->addItems(kVelocidades);
    w->setCurrentText(QString::fromLatin1(inicial));
    f->addRow(QStringLiteral("Velocidade"), w);
    const QString padrao = QString::fromLatin1(inicial);
    // A stored 0 shows the default speed, which the next save then writes: a scale with 0 shows
    // 2400 and is saved as 2400. Text that is not a number stores semNumero, which is 9600 for the
    // printer and 0 for the scale.
    ligacoes_.push_back({[w, campo, padrao] { w->setCurrentText(*campo ? QString::number(*campo) : padrao); },
                         [w, campo, semNumero] {
                           bool ok = false;
                           const int v = w->currentText().trimmed().toInt(&ok);
                           *campo = ok ? v : semNumero;
                         }});
  };
  auto spin = [this](QFormLayout* f, const char* nome, const char* rotulo, int minimo, auto* campo) {
    auto* w = new QSpinBox;
    w->setObjectName(QString::fromLatin1(nome));
    w->setRange(minimo, 32767);
    f->addRow(QString::fromUtf8(rotulo), w);
    // A stored value below the minimum is raised to it and saved that way: a COM port of 0 shows
    // as 1 and is stored as 1. The value is cast back to the field's own type, so one helper
    // serves integers of different sizes.
    ligacoes_.push_back({[w, campo, minimo] { w->setValue(std::max<int>(*campo, minimo)); },
                         [w, campo] { *campo = static_cast<std::remove_pointer_t<decltype(campo)>>(w->value()); }});
  };
  auto grupo = [this](const char* nome, const char* titulo, bool* campo) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo));
    g->setObjectName(QString::fromLatin1(nome));
    g->setCheckable(true);
    // Unticking the box disables the editors inside it, but their pairs still run, so their values
    // are kept and saved.
    ligacoes_.push_back({[g, campo] { g->setChecked(*campo); }, [g, campo] { *campo = g->isChecked(); }});
    return g;
  };
  // The button number is its position in itens. carrega returns the number to tick, and aplica
  // receives the ticked number or -1 when none is ticked.
  auto radios = [this](QBoxLayout* l, const char* nome, const char* titulo, QStringList itens, auto carrega,
                       auto aplica) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo));
    g->setObjectName(QString::fromLatin1(nome));
    auto* lg = new QHBoxLayout(g);
    auto* grupoBotoes = new QButtonGroup(g);
    for (int i = 0; i < itens.size(); ++i) {
      auto* rb = new QRadioButton(itens[i]);
      rb->setObjectName(QString::fromLatin1(nome) + QString::number(i));
      grupoBotoes->addButton(rb, i);
      lg->addWidget(rb);
    }
    l->addWidget(g);
    ligacoes_.push_back({[grupoBotoes, carrega] {
                           const int i = carrega();
                           // An exclusive group does not let its ticked button be cleared, so
                           // exclusivity is lifted while all are unticked. Otherwise the previous
                           // terminal's choice could remain when the new value matches no button.
                           grupoBotoes->setExclusive(false);
                           for (auto* b : grupoBotoes->buttons()) b->setChecked(false);
                           grupoBotoes->setExclusive(true);
                           // A number without a button gives null here, and the group stays with
                           // nothing ticked.
                           if (auto* b = grupoBotoes->button(i)) b->setChecked(true);
                         },
                         [grupoBotoes, aplica] { aplica(grupoBotoes->checkedId()); }});
  };

  abas_ = new QTabWidget;
  abas_->setObjectName(QStringLiteral("cxPageControlConfiguracao"));
  // Each page scrolls: the tallest ones would otherwise make the window taller than 640 pixels.
  auto pagina = [this](const char* nome, const char* titulo) {
    auto* rolagem = new QScrollArea;
    rolagem->setObjectName(QString::fromLatin1(nome));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Conteudo"));
    // The layout has to exist before setWidget below; Qt does not show a scrolled widget that gets
    // its layout later.
    auto* l = new QVBoxLayout(w);
    rolagem->setWidget(w);
    abas_->addTab(rolagem, QString::fromUtf8(titulo));
    return l;
  };

  // ---- NFC-e ----
  auto* lNfce = pagina("tsNFCe", "NFC-e");
  auto* geral = new QGroupBox(QStringLiteral("Geral"));
  auto* lGeral = new QVBoxLayout(geral);
  radios(lGeral, "rgAmbiente", "Ambiente", {QStringLiteral("Produção"), QStringLiteral("Homologação")},
         [&c] { return c.NFCe.Ambiente - 1; },
         [&c](int i) { c.NFCe.Ambiente = static_cast<std::int16_t>(i < 0 ? 0 : i + 1); });
  auto* fGeral = new QFormLayout;
  lGeral->addLayout(fGeral);
  txt(fGeral, "edtCSC", "CSC", &c.NFCe.CSC);
  chkGeraNFCe_ = new QCheckBox(QStringLiteral("Gera NFC-e Automaticamente"));
  chkGeraNFCe_->setObjectName(QStringLiteral("chkGeraNFCeAutomaticamente"));
  // For display only: the box cannot be changed and its aplica is empty, so saving leaves this
  // setting untouched.
  chkGeraNFCe_->setEnabled(false);
  lGeral->addWidget(chkGeraNFCe_);
  ligacoes_.push_back({[this, &c] {
                         chkGeraNFCe_->setChecked(c.NFCe.GeraNFCeAutomaticamente);
                         chkGeraNFCe_->setVisible(!c.NFCe.GeraNFCeAutomaticamente);
                       },
                       [] {}});
  lGeral->addWidget(new QLabel(QStringLiteral("Mensagem fim cupom")));
  auto* mensagem = new QPlainTextEdit;
  mensagem->setObjectName(QStringLiteral("mmMensagemFimCupom"));
  mensagem->setMaximumHeight(70);
  lGeral->addWidget(mensagem);
  // Stored as its lines, each followed by a carriage return and a line feed.
  ligacoes_.push_back({[mensagem, &c] {
                         // Undoes the stored form: "A\r\nB\r\n" loses its carriage returns and
                         // then one final line feed, leaving "A\nB". Without that last step, each
                         // load and save would add an empty line.
                         QString t = QStr(c.NFCe.MensagemFimCupom).remove(QLatin1Char('\r'));
                         if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
                         mensagem->setPlainText(t);
                       },
                       [mensagem, &c] {
                         std::string t;
                         // Splitting an empty text gives one empty line, which would be stored as
                         // a bare line break. The test keeps an empty message empty.
                         if (!mensagem->toPlainText().isEmpty())
                           for (const auto& linha : mensagem->toPlainText().split(QLatin1Char('\n')))
                             t += StdStr(linha) + "\r\n";
                         c.NFCe.MensagemFimCupom = t;
                       }});
  lNfce->addWidget(geral);
  auto* arquivos = new QGroupBox(QStringLiteral("Arquivos"));
  // Two marks a row, and the certificate's series beside its SSL version: the page whole at 1024x640.
  auto* lArq = new QVBoxLayout(arquivos);
  auto* arq1 = new QHBoxLayout;
  auto* arq2 = new QHBoxLayout;
  lArq->addLayout(arq1);
  lArq->addLayout(arq2);
  chk(arq1, "chkSalvarArquivos", "Salvar arquivos de envio/resposta", &c.NFCe.SalvarArquivosEnvioResposta);
  chk(arq1, "chkSalvarEventos", "Salvar eventos", &c.NFCe.SalvarEventos);
  chk(arq2, "chkSepararPorMes", "Separar XML's por mês", &c.NFCe.SepararXMLsPorMes);
  chk(arq2, "chkImprimeDANFE", "Imp. DANFE Cons. Final", &c.NFCe.ImprimeDANFEConsumidorFinal);
  lNfce->addWidget(arquivos);
  auto* certificado = new QGroupBox(QStringLiteral("Certificado"));
  auto* fCert = new QFormLayout(certificado);
  edtSerieCertificado_ = new QLineEdit;
  edtSerieCertificado_->setObjectName(QStringLiteral("edtSerieCertificado"));
  // The series is filled by the certificate dialog, not typed. It reaches the configuration only
  // when the pair is applied, so cancelling the edit drops the choice.
  edtSerieCertificado_->setReadOnly(true);
  auto* botaoCert = new QToolButton;
  botaoCert->setObjectName(QStringLiteral("btnSelecionaCertificado"));
  botaoCert->setText(QStringLiteral("..."));
  auto* linhaCert = new QHBoxLayout;
  linhaCert->addWidget(edtSerieCertificado_, 1);
  linhaCert->addWidget(botaoCert);
  fCert->addRow(QStringLiteral("Núm de Série do Certificado"), linhaCert);
  ligacoes_.push_back({[this, &c] { edtSerieCertificado_->setText(QStr(c.NFCe.SerieCertificado)); },
                       [this, &c] { c.NFCe.SerieCertificado = StdStr(edtSerieCertificado_->text()); }});
  auto* ssl = new QComboBox;
  ssl->setObjectName(QStringLiteral("cmbVersaoSSL"));
  // The position in this list is what gets stored, so the entries must not be reordered or have
  // others inserted between them.
  ssl->addItems({"Todas", "SSLv2", "SSLv3", "TLSv1", "TLSv1_1", "TLSv1_2", "SSHv2"});
  auto* rotuloSsl = new QLabel(QStringLiteral("Versão SSL"));
  rotuloSsl->setBuddy(ssl);
  linhaCert->addWidget(rotuloSsl);
  linhaCert->addWidget(ssl);
  ligacoes_.push_back({[ssl, &c] { ssl->setCurrentIndex(c.NFCe.VersaoSSL); },
                       [ssl, &c] { c.NFCe.VersaoSSL = std::max(0, ssl->currentIndex()); }});
  lNfce->addWidget(certificado);
  lNfce->addStretch(1);
  connect(botaoCert, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { SelecionaCertificadoNFCe(); }); });

  // ---- Impressora ----
  auto* lImp = pagina("tsImpressora", "Impressora");
  auto* gImp = grupo("gbUtilizaImpressora", "Utiliza Impressora", &c.Impressora.Utiliza);
  auto* fImp = new QFormLayout(gImp);
  // With an empty default, a port that was never set stays empty instead of taking the first item.
  lista(fImp, "cmbPortaImpressora", "Porta", {"LPT1", "LPT2"}, true, &c.Impressora.Porta, "");
  velocidade(fImp, "cmbVelocidadeImpressora", &c.Impressora.Velocidade, "9600", 9600);
  spin(fImp, "edtLinhasAvanco", "Quantidade de linhas a avançar ao fim da impressão", 0, &c.Impressora.LinhasAvanco);
  lista(fImp, "cmbModeloImpressora", "Modelo", kImpressoras, false, &c.Impressora.Modelo, "BEMATECH");
  lImp->addWidget(gImp);
  lImp->addStretch(1);

  // ---- Balança ----
  auto* lBal = pagina("tsBalanca", "Balança");
  auto* gBal = grupo("gbUtilizaBalanca", "Utiliza Balança", &c.Balanca.Utiliza);
  auto* fBal = new QFormLayout(gBal);
  spin(fBal, "edtPortaCOMBalanca", "Porta COM", 1, &c.Balanca.PortaCOM);
  lista(fBal, "cmbModeloBalanca", "Modelo", kBalancas, true, &c.Balanca.Modelo, "NENHUM ");
  velocidade(fBal, "cmbVelocidadeBalanca", &c.Balanca.Velocidade, "2400", 0);
  spin(fBal, "edtStopBits", "Bits de Parada", 1, &c.Balanca.StopBits);
  auto* lParidade = new QVBoxLayout;
  // The check box takes a whole row of the form, as it carries its own caption.
  fBal->addRow(lParidade);
  chk(lParidade, "chkParidade", "Paridade", &c.Balanca.Paridade);
  lBal->addWidget(gBal);
  lBal->addStretch(1);

  // ---- TEF ----
  auto* lTef = pagina("tsTEF", "TEF");
  auto* gTef = grupo("gbUtilizaTEF", "Utiliza TEF", &c.TEF.Utiliza);
  auto* fTef = new QFormLayout(gTef);
  lista(fTef, "cmbTipoTEF", "Tipo", {"SITEF", "DIREÇÃO"}, true, &c.TEF.Tipo, "SITEF");
  txt(fTef, "edtLoja", "Loja", &c.TEF.Loja);
  txt(fTef, "edtIPServidor", "IP Servidor", &c.TEF.IPServidor);
  txt(fTef, "edtTerminal", "Terminal", &c.TEF.Terminal);
  spin(fTef, "edtPortaPinPad", "Porta Pin-Pad", 1, &c.TEF.PortaPinPad);
  lTef->addWidget(gTef);
  lTef->addStretch(1);

  // ---- PDV ----
  auto* lPdv = pagina("tsPDV", "PDV");
  auto* pesquisa = new QLineEdit;
  pesquisa->setObjectName(QStringLiteral("edtPesquisaConfig"));
  pesquisa->setMaxLength(60);
  pesquisa->setPlaceholderText(QStringLiteral("Pesquisa"));
  qv::core::gui::Maiusculas(pesquisa);
  lPdv->addWidget(pesquisa);
  gridPdv_ = new QTableView;
  gridPdv_->setObjectName(QStringLiteral("cxGridConfigPdv"));
  modeloPdv_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsConfig);
  modeloPdv_->SetColunas({"Descricao", "Valor"});
  modeloPdv_->SetCamposEditaveis({"Valor"});
  gridPdv_->setModel(modeloPdv_.get());
  qv::core::gui::LigaGrid(gridPdv_, modeloPdv_.get());
  // Column 1 is Valor, by the order given to SetColunas. The delegate is a child of the grid and
  // is deleted with it.
  gridPdv_->setItemDelegateForColumn(1, new DelegateValor(*modeloPdv_, gridPdv_, [this] { return SelecionaPastaDisparo(); }));
  gridPdv_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Any way of reaching a cell opens its editor, so one click on a value is enough.
  gridPdv_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  gridPdv_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // Room for a folder in the value column, its ellipsis included.
  gridPdv_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
  gridPdv_->horizontalHeader()->resizeSection(1, 300);
  lPdv->addWidget(gridPdv_, 1);
  // The search runs on Enter, not while typing.
  connect(pesquisa, &QLineEdit::returnPressed, this, [this, pesquisa] { PesquisaConfiguracao(pesquisa->text()); });
  connect(abas_, &QTabWidget::currentChanged, this, [this, pesquisa](int i) {
    // The page is recognised by its object name, so the tabs can be reordered. The first test
    // covers the index -1 that Qt sends when no tab is current.
    if (abas_->widget(i) && abas_->widget(i)->objectName() == QStringLiteral("tsPDV")) pesquisa->setFocus();
  });
  ligacoes_.push_back({[this] { AbasteceDadosAbaPdv(); },
                       [this, &c] {
                         auto& p = c.PDV;
                         for (const auto& l : kLinhasPdv)
                           if (bool* f = CampoBooleano(p, l.chave)) *f = ValorDaChave(l.chave) == "Sim";
                         p.PathArquivoDisparo = ValorDaChave("PathArquivoDisparo");
                         p.TipoCodigoPreferencialPesquisa =
                             ValorDaChave("TipoCodigoPreferencialPesquisa") == "Código" ? cpCodigoExterno : cpReferencia;
                         bool ok = false;
                         const int tamanho = QStr(ValorDaChave("TamanhoCodigoBalanca")).trimmed().toInt(&ok);
                         // Text that is not a whole number is stored as 0.
                         p.TamanhoCodigoBalanca = ok ? tamanho : 0;
                       }});

  // ---- Email ----
  auto* lEmail = pagina("tsEmail", "Email");
  // The e-mail settings belong to the NFCe part of the configuration, although they have a page of
  // their own.
  auto* fEmail = new QFormLayout;
  lEmail->addLayout(fEmail);
  txt(fEmail, "edtEmailFrom", "Remetente", &c.NFCe.EmailFrom);
  txt(fEmail, "edtEmailNome", "Nome", &c.NFCe.EmailFromName);
  txt(fEmail, "edtEmailHost", "Host SMTP", &c.NFCe.EmailHost);
  txt(fEmail, "edtEmailUsuario", "Usuário", &c.NFCe.EmailUsername);
  txt(fEmail, "edtEmailSenha", "Senha", &c.NFCe.EmailPassword, true);
  txt(fEmail, "edtEmailPorta", "Porta", &c.NFCe.EmailPort);
  chk(lEmail, "chkEmailTLS", "Usa TLS", &c.NFCe.EmailSetTLS);
  chk(lEmail, "chkEmailSSL", "Usa SSL", &c.NFCe.EmailSetSSL);
  lEmail->addStretch(1);

  // ---- Restaurante ----
  auto* lRest = pagina("tsRestaurante", "Restaurante");
  auto* gRest = grupo("gbPdvRestaurante", "PDV Restaurante", &c.Restaurante.Ativo);
  auto* lgRest = new QVBoxLayout(gRest);
  chk(lgRest, "chkComissaoOpcional", "Comissão Opcional", &c.Restaurante.ComissaoOpcional);
  auto* fRest = new QFormLayout;
  lgRest->addLayout(fRest);
  auto* comissao = new QDoubleSpinBox;
  comissao->setObjectName(QStringLiteral("edtPercentualComissao"));
  // The box limits what it is given, so a stored percentage outside 0 to 100 shows as the nearest
  // limit and is saved as that.
  comissao->setRange(0, 100);
  comissao->setSuffix(QStringLiteral(" %"));
  // Fixes the decimal comma whatever the system's language.
  comissao->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  fRest->addRow(QStringLiteral("% Comissão"), comissao);
  ligacoes_.push_back({[comissao, &c] { comissao->setValue(c.Restaurante.PercentualComissao); },
                       [comissao, &c] { c.Restaurante.PercentualComissao = comissao->value(); }});
  chk(lgRest, "chkCouvertOpcional", "Couvert Opcional", &c.Restaurante.CouvertOpcional);
  // This setting counts from 0 like the buttons, unlike Ambiente, so no shift is needed. With
  // nothing ticked, -1 is stored as 0, "Mesa".
  radios(lgRest, "rgTipoCouvert", "Tipo Couvert", {QStringLiteral("Mesa"), QStringLiteral("Pessoa")},
         [&c] { return c.Restaurante.TipoCouvert; }, [&c](int i) { c.Restaurante.TipoCouvert = std::max(0, i); });
  auto* couvert = new QDoubleSpinBox;
  couvert->setObjectName(QStringLiteral("edtValorCouvert"));
  couvert->setRange(0, 999999);
  couvert->setDecimals(2);
  couvert->setPrefix(QStringLiteral("R$ "));
  couvert->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  auto* fCouvert = new QFormLayout;
  lgRest->addLayout(fCouvert);
  fCouvert->addRow(QStringLiteral("Valor Couvert"), couvert);
  // The amount passes through a double on its way to and from the box, which keeps two decimals,
  // so any finer fraction is rounded at load.
  ligacoes_.push_back({[couvert, &c] { couvert->setValue(c.Restaurante.ValorCouvert.ToDouble()); },
                       [couvert, &c] { c.Restaurante.ValorCouvert = qv::data::Currency::FromDouble(couvert->value()); }});
  chk(lgRest, "chkImprimeItensMesa", "Imprime itens da Mesa Imp. Disparo", &c.Restaurante.ImprimeItensMesaDisparo);
  chk(lgRest, "chkEditaGorjeta", "Permite alterar o valor da gorjeta", &c.Restaurante.EditaValorGorjeta);
  chk(lgRest, "chkItemViagem", "Informa item da mesa para viagem", &c.Restaurante.InformaItemMesaViagem);
  chk(lgRest, "chkAgrupaItens", "Agrupa itens na mesa", &c.Restaurante.AgrupaItensNaMesa);
  chk(lgRest, "chkDescontoParcial", "Permite desconto no fechamento parcial",
      &c.Restaurante.PermiteDescontoFechamentoParcial);
  auto* fMsg = new QFormLayout;
  lgRest->addLayout(fMsg);
  txt(fMsg, "edtMensagemDesconto", "Msg Desconto Fechamento", &c.Restaurante.MensagemDesconto);
  lRest->addWidget(gRest);
  lRest->addStretch(1);

  // ---- Delivery ----
  auto* lDel = pagina("tsDelivery", "Delivery");
  auto* gDel = grupo("gbPdvDelivery", "PDV Delivery", &c.Delivery.Utiliza);
  auto* lgDel = new QVBoxLayout(gDel);
  // This group sits inside the delivery group, so unticking the outer one disables it too while
  // its own tick is kept.
  auto* gIfood = grupo("gbUtilizaIFood", "Utiliza IFood", &c.Delivery.IfoodUtiliza);
  auto* fIfood = new QFormLayout(gIfood);
  txt(fIfood, "edtIfoodClientId", "Cliente Id", &c.Delivery.IfoodClientID);
  txt(fIfood, "edtIfoodClientSecret", "Segredo do Cliente", &c.Delivery.IfoodClientSecret, true);
  txt(fIfood, "edtIfoodUserName", "Usuário", &c.Delivery.IfoodUserName);
  txt(fIfood, "edtIfoodPassword", "Senha", &c.Delivery.IfoodPassword, true);
  txt(fIfood, "edtIfoodMerchantId", "ID da loja", &c.Delivery.IfoodMerchantId);
  lgDel->addWidget(gIfood);
  auto* gPedidos = grupo("gbImpressoraPedidos", "Utiliza impressora de pedidos", &c.Delivery.UtilizaImpressoraPedidos);
  // Creating the layout with the group as its parent installs it there, and the group owns it.
  lista(new QFormLayout(gPedidos), "cmbImpressoraPedidos", "Impressora", kImpressoras, false,
        &c.Delivery.ImpressoraPedidos, "BEMATECH");
  lgDel->addWidget(gPedidos);
  auto* gProducao =
      grupo("gbImpressoraProducao", "Utiliza impressora na produção", &c.Delivery.UtilizaImpressoraProducao);
  lista(new QFormLayout(gProducao), "cmbImpressoraProducao", "Impressora", kImpressoras, false,
        &c.Delivery.ImpressoraProducao, "BEMATECH");
  lgDel->addWidget(gProducao);
  lDel->addWidget(gDel);
  lDel->addStretch(1);

  auto* raiz = new QVBoxLayout(PaginaDados());
  raiz->addWidget(abas_);
}

TForm_Cadastro_Configuracao_Pdv::~TForm_Cadastro_Configuracao_Pdv() {
  // The grid and the editors are deleted later, by the QWidget destructor, when the dataset
  // members no longer exist. They are detached here while both sides are still alive.
  if (modeloPdv_) modeloPdv_->Desliga();
  qv::core::gui::DesligaEditores(this);
}

bool TForm_Cadastro_Configuracao_Pdv::Pesquisar() {
  const qv::core::gui::EsperaAberta espera("Pesquisando Pdv.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  qv::reports::TConsulta consulta;
  consulta.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // Filled before cdsPesquisa is emptied, so a query that throws leaves the previous list in
  // place.
  qv::data::DataSet lidos;
  consulta.PesquisaPdvConfiguracao(lidos);
  cdsPesquisa.DisableControls();
  cdsPesquisa.EmptyDataSet();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsPesquisa.Append();
    // Stops at six because the seventh field of cdsPesquisa is not part of the query; it is set in
    // the next line.
    for (int i = 0; i < lidos.FieldCount() && i < 6; ++i) cdsPesquisa.Fields(i).SetValue(lidos.Fields(i).Value());
    // Field 3 is PDVCAIXA. Only "S" gives "Sim"; anything else, null included, gives "Não".
    cdsPesquisa.FieldByName("PDVCAIXA_STR").SetValue(Variant(lidos.Fields(3).AsString() == "S" ? "Sim" : "Não"));
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  // Returns to the terminal last edited, so the list keeps its place after a cancel. With no such
  // key, or if it is no longer listed, the last row is selected.
  if (ValorCampoChaveMasterEmEdicao <= 0 || !cdsPesquisa.Locate("CODIGO", {Variant(ValorCampoChaveMasterEmEdicao)}))
    cdsPesquisa.Last();
  return !cdsPesquisa.IsEmpty();
}

void TForm_Cadastro_Configuracao_Pdv::Editar() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    qv::core::gui::API::Mensagem("Informe um PDV para continuar!", qv::core::TmAdvertencia);
    // Leaves by exception after the message, so the caller cannot go on as if an edit had begun.
    throw qv::core::SilentAbort();
  }
  const auto codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  {
    const qv::core::gui::EsperaAberta espera("Obtendo dados, aguarde...");
    // Fills the shared object and must come before CarregaConfiguracoes, which only copies from it
    // to the widgets.
    CarregaConfiguracoesPdv(codigo);
  }
  // Set once the load has succeeded, because Gravar saves under this key: if the load throws, the
  // key does not point to a terminal whose settings were not read.
  ValorCampoChaveMasterEmEdicao = codigo;
  Incluindo = false;
  CarregaConfiguracoes();
  abas_->setCurrentIndex(0);
  // Both steps run after the widgets are filled, so what they do acts on the loaded values.
  DepoisDeDeEditar();
  Editando();
}

void TForm_Cadastro_Configuracao_Pdv::CarregaConfiguracoes() {
  // Pairs run in the order the constructor registered them. One of them rebuilds the rows of the
  // PDV grid through AbasteceDadosAbaPdv.
  for (const auto& l : ligacoes_) l.carrega();
}

void TForm_Cadastro_Configuracao_Pdv::AplicaConfiguracoes() {
  // Overwrites the shared object with what the widgets show, so it should run only when
  // CarregaConfiguracoes has filled them for the same terminal.
  for (const auto& l : ligacoes_) l.aplica();
}

void TForm_Cadastro_Configuracao_Pdv::AbasteceDadosAbaPdv() {
  auto& p = ConfiguracoesPdv().PDV;
  cdsConfig.DisableControls();
  cdsConfig.EmptyDataSet();
  for (const auto& l : kLinhasPdv) {
    std::string valor;
    // The Boolean test comes first, and the remaining rows are then told apart by kind alone: 1 is
    // the folder, 2 the code size, and the rest the preferred code.
    if (const bool* f = CampoBooleano(p, l.chave)) valor = *f ? "Sim" : "Não";
    else if (l.tipo == 1) valor = p.PathArquivoDisparo;
    else if (l.tipo == 2) valor = std::to_string(p.TamanhoCodigoBalanca);
    else valor = p.TipoCodigoPreferencialPesquisa == cpCodigoExterno ? "Código" : "Referência";
    cdsConfig.Append();
    // Key and description are put in capitals, and both searches below convert their text in the
    // same way. The value keeps its case, since the save compares it with "Sim" and "Código".
    cdsConfig.FieldByName("ConfigChave").SetValue(Variant(qv::text::Maiusculas(l.chave)));
    cdsConfig.FieldByName("Descricao").SetValue(Variant(qv::text::Maiusculas(l.descricao)));
    cdsConfig.FieldByName("Valor").SetValue(Variant(valor));
    cdsConfig.FieldByName("Tipo").SetValue(Variant(l.tipo));
    cdsConfig.FieldByName("IdProcedure").SetValue(Variant(l.procedimento));
    cdsConfig.Post();
  }
  cdsConfig.First();
  // The grid is refreshed once, after all rows are in, instead of at each Post.
  cdsConfig.EnableControls();
}

std::string TForm_Cadastro_Configuracao_Pdv::ValorDaChave(const std::string& chave) const {
  const std::string procurada = qv::text::Maiusculas(chave);
  // Reads through the model, so the current record of cdsConfig does not move while the settings
  // are collected. An unknown key gives an empty text.
  for (int i = 0; i < modeloPdv_->rowCount(); ++i)
    if (modeloPdv_->Valor(i, "ConfigChave").AsString() == procurada) return modeloPdv_->Valor(i, "Valor").AsString();
  return {};
}

void TForm_Cadastro_Configuracao_Pdv::PesquisaConfiguracao(const QString& texto) {
  const std::string procurado = qv::text::Maiusculas(StdStr(texto.trimmed()));
  for (int i = 0; i < modeloPdv_->rowCount(); ++i) {
    // The text is looked for inside the key, not in the description shown. "gaveta" matches two
    // keys and stops at SENHAPARAABRIRGAVETA, because its description, starting with "REQUER",
    // sorts before "UTILIZA GAVETA". Each search starts from the top, and an empty text matches
    // the first row.
    if (modeloPdv_->Valor(i, "ConfigChave").AsString().find(procurado) == std::string::npos) continue;
    // Record numbers count from 1 and model rows from 0.
    cdsConfig.SetRecNo(i + 1);
    gridPdv_->setFocus();
    return;
  }
  // Without a match the last row becomes current and the focus stays in the search box.
  cdsConfig.Last();
}

void TForm_Cadastro_Configuracao_Pdv::SelecionaCertificadoNFCe() {
  std::string serie, vencimento;
  if (qv::app::TForm_SelecionaCertificado::Seleciona(ConfiguracoesPdv().NFCe.SenhaCertificado, serie, vencimento, this))
    edtSerieCertificado_->setText(QStr(serie));
}

std::string TForm_Cadastro_Configuracao_Pdv::SelecionaPastaDisparo() {
  const auto inicial = (qv::os::InstallRoot::DFe() / "CTe" / "PDF").string() + "/";
  // EscolhePasta, when set, takes the place of the folder dialog and receives the same starting
  // folder.
  const auto pasta = EscolhePasta ? EscolhePasta(inicial) : qv::core::gui::TBuscaDiretorioUseCase::executar(inicial);
  if (pasta.empty()) return {};
  // Writes to the current record, so the row whose button was pressed must be the current one. The
  // returned folder also goes into the open editor, so cell and editor agree.
  if (cdsConfig.Active() && !cdsConfig.IsEmpty()) {
    cdsConfig.Edit();
    cdsConfig.FieldByName("Valor").SetValue(Variant(pasta));
    cdsConfig.Post();
  }
  return pasta;
}

void TForm_Cadastro_Configuracao_Pdv::Gravar() {
  // Must come before the grid is emptied: the PDV values are read from its rows, and with no rows
  // each Yes/No setting would be saved as false. If the save throws, the rows remain for another
  // try.
  AplicaConfiguracoes();
  GravaConfiguracoesPdv(ValorCampoChaveMasterEmEdicao);
  cdsConfig.EmptyDataSet();
}

void TForm_Cadastro_Configuracao_Pdv::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  // AplicaConfiguracoes is not run here, so the edits left in the widgets are not copied to the
  // shared object. The next Editar loads the terminal again and refills both.
  cdsConfig.EmptyDataSet();
  Pesquisar();
}

}  // namespace qv::vendas
