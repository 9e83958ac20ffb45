/*
 * Builds the filter widgets of a report dialog from their FiltroDef: CriaFiltro picks the class by
 * the definition's type, and the report code then reads each one through the shared virtuals
 * (Marcado, Valor, Momento, Indice and the like). A filter is a group box that usually holds a
 * check box, caixa_, which turns its editors on and off; where there is none, caixa_ stays null.
 * The constructors only build and connect the widgets, so Limpa has to run before a filter shows
 * its starting state. Changes that matter to the dialog are announced by the mudou signal.
 * TFiltroPesquisa is the involved one: it turns a typed code, or a choice in the search window,
 * into a register entry and keeps its key, code and name.
 */
#include "reports/framework/FiltrosRelatorio.h"

#include "core/gui/EditorDataHora.h"
#include "reports/framework/RelatorioDeclarativo.h"

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/gui/TokenEdit.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/framework/Form_Heranca_Diag.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "platform/text/Inteiro.h"

#include <QAction>
#include <QEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace qv::reports {

using qv::data::Variant;

namespace filtros_detail {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Read-only editors keep their look; their buttons and arrows go with the state.
void SomenteLeitura(QAbstractSpinBox* e, bool ro) {
  // Spin boxes share this helper with the date and time editors; the cast gives null for them, so
  // only a QDateTimeEdit has its calendar popup switched.
  e->setReadOnly(ro);
  e->setButtonSymbols(ro ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
  if (auto* d = qobject_cast<QDateTimeEdit*>(e)) d->setCalendarPopup(!ro);
}

// The register entries a picker offers: the logged-in company's when the definition says so.
void Registros(const FiltroDef& d, qv::data::DataSet& ds) {
  // Names and values run in parallel, entry by entry, so every push to one needs its push to the
  // other.
  std::vector<std::string> nomes;
  std::vector<Variant> valores;
  if (d.filtraEmpresa) {
    nomes.push_back("CODEMPRESA");
    valores.push_back(Variant(qv::core::SessaoAtiva().IDEmpresa()));
  }
  for (const auto& [nome, valor] : d.fixos) {
    nomes.push_back(nome);
    valores.push_back(valor);
  }
  TForm_Heranca_Diag::ComboGrid(d.classe, ds, nomes, valores);
}

QDate PrimeiroDoMes() { return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1); }

// A positive whole number, as the look-ups accept typed codes.
// A masked edit left blank still shows its literals (a plate's "-"): nothing but those is a blank code.
bool SoLiterais(const FiltroDef& d, const QString& t) {
  // Without a mask this is false even for blank text, so callers still test for an empty string.
  // With a plate mask, "-" gives true and "ABC-1234" gives false.
  return !d.mascara.empty() && !t.contains(QRegularExpression(QStringLiteral("[0-9A-Za-z]")));
}

// Accepts digits only: "007" gives 7, while "", "+5", "1a" and "0" are refused. The limit of 18
// digits keeps the number inside 64 bits, whose largest value has 19. On "0" valor has already
// been written when the answer is false, so read it only after true.
bool CodigoValido(const std::string& t, qint64& valor) {
  if (t.empty() || t.size() > 18) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  valor = qv::text::InteiroCampo<std::int64_t>(t, "Código");
  return valor > 0;
}

// A start and an end, as days or as moments. Without a check box the period always counts as
// marked and its editors stay open to typing.
class PeriodoFiltro : public TFiltroRelatorio {
 public:
  PeriodoFiltro(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
    QBoxLayout* l = Editores(d.comCaixa);
    // Dates with their times are too wide to sit side by side in the dialog's column.
    if (d.dataHora) {
      auto* coluna = new QVBoxLayout;
      l->addLayout(coluna);
      l = coluna;
    }
    // The loop walks the addresses of the two members, so the editors are created straight into
    // inicio_ and fim_. The label goes into the layout before its editor, which fixes the order on
    // screen.
    for (auto* e : {&inicio_, &fim_}) {
      if (d.dataHora) {
        *e = new qv::core::gui::DateTimeEdit(this);
        (*e)->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
      } else {
        *e = new qv::core::gui::DateEdit(this);
      }
      Rotulo(l, *e, e == &inicio_ ? d.rotulo1 : d.rotulo2);
      l->addWidget(*e, 0, Qt::AlignLeft);
    }
    inicio_->setObjectName(Q(d.editor1));
    fim_->setObjectName(Q(d.editor2));
    l->addStretch(1);
    // The casts hold only for the date-only editors created above; the ones with times are plain
    // date-time editors and skip this link.
    if (!d.dataHora)
      qv::core::gui::API::SetMinDateFinal(static_cast<QDateEdit*>(inicio_), static_cast<QDateEdit*>(fim_));
    if (caixa_)
      connect(caixa_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && def_.repoeAoDesmarcar) PoeDatas();
        Alterna();
      });
  }
  void Limpa() override {
    // setChecked signals only when the state really changes, so the dates and the read-only state
    // are set again by hand below.
    if (caixa_) caixa_->setChecked(def_.padrao == 1);  // padrao 1: ticked by default
    PoeDatas();
    Alterna();
  }
  // The rule's dates.
  void PoeDatas() {
    QDateTime a, b;
    // Both ends are inclusive. On 15/02/2024 MesAtual runs from 01/02 00:00:00 to 29/02 23:59:59:
    // the last day is found as the first of the next month less one day, which handles months of
    // any length.
    switch (def_.regra) {
      case RegraPeriodo::MesAtual:
        a = QDateTime(PrimeiroDoMes(), QTime(0, 0));
        b = QDateTime(PrimeiroDoMes().addMonths(1).addDays(-1), QTime(23, 59, 59));
        break;
      case RegraPeriodo::Hoje:
        a = QDateTime(QDate::currentDate(), QTime(0, 0));
        b = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
        break;
      case RegraPeriodo::Agora:
        a = b = QDateTime::currentDateTime();
        break;
      // Takes the whole month that holds the day 30 days back, which is not necessarily the
      // previous month. On 15/03/2024 that day is 14/02, giving 01/02 to 29/02; on 31/03/2024 it
      // is 01/03, giving March itself.
      case RegraPeriodo::MesHaTrintaDias: {
        const QDate d = QDate::currentDate().addDays(-30);
        const QDate primeiro(d.year(), d.month(), 1);
        a = QDateTime(primeiro, QTime(0, 0));
        b = QDateTime(primeiro.addMonths(1).addDays(-1), QTime(23, 59, 59));
        break;
      }
    }
    // Lowered before the dates go in: an editor clamps a date under its minimum, so a minimum left
    // from a later start would hold the new end up.
    fim_->setMinimumDate(QDate(1900, 1, 1));
    // A date-only editor takes the day itself: given the end of the day as a moment, Qt's date editor
    // shows the next day wherever the clock is behind UTC (30/12 23:59:59 at -03:00 read 31/12).
    if (def_.dataHora) {
      inicio_->setDateTime(a);
      fim_->setDateTime(b);
    } else {
      inicio_->setDate(a.date());
      fim_->setDate(b.date());
    }
  }
  // No box means the period cannot be switched off, unlike the base class, which answers false
  // without one.
  bool Marcado() const override { return !caixa_ || TFiltroRelatorio::Marcado(); }
  QDate Data(bool fim) const override { return (fim ? fim_ : inicio_)->date(); }
  // The kind of value follows the definition: a plain date for date-only editors, a date with
  // hour, minute and second otherwise. Data gives just the day in both cases.
  Variant Momento(bool fim) const override {
    const QDateTimeEdit* e = fim ? fim_ : inicio_;
    if (!def_.dataHora) return Variant(qv::core::gui::DeQDate(e->date()));
    const QDateTime t = e->dateTime();
    return Variant(qv::data::DateTime(qv::core::gui::DeQDate(t.date()),
                                      qv::data::Time(t.time().hour(), t.time().minute(), t.time().second())));
  }

 private:
  // With no box there is no state to switch, so this returns without touching the editors or
  // emitting mudou.
  void Alterna() {
    if (!caixa_) return;
    for (auto* e : {inicio_, fim_}) SomenteLeitura(e, !caixa_->isChecked());
    emit mudou();
  }
  QDateTimeEdit* inicio_ = nullptr;
  QDateTimeEdit* fim_ = nullptr;
};

// One whole number behind a check box, read by Inteiro or Valor. Both answer even when the box is
// off, so callers ask Marcado first.
class TurnoFiltro : public TFiltroRelatorio {
 public:
  TurnoFiltro(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
    auto* l = Editores(true);
    spin_ = new QSpinBox(this);
    spin_->setObjectName(Q(d.editor1));
    spin_->setRange(d.minimo, 999999);
    l->addWidget(spin_);
    l->addStretch(1);
    connect(caixa_, &QCheckBox::toggled, this, [this](bool on) {
      // Unticked, the number goes back to its default: ticked again later, it does not bring back
      // a shift the user gave up (nor does a caption or a later filter read it).
      if (!on) spin_->setValue(def_.valorPadrao);
      SomenteLeitura(spin_, !on);
      emit mudou();
    });
  }
  void Limpa() override {
    // An already unticked box sends no signal here, hence the default value and the read-only
    // state are repeated below instead of being left to the toggled handler.
    caixa_->setChecked(false);
    spin_->setValue(def_.valorPadrao);
    SomenteLeitura(spin_, true);
  }
  int Inteiro() const override { return spin_->value(); }
  Variant Valor() const override { return Variant(spin_->value()); }

 private:
  QSpinBox* spin_ = nullptr;
};

// One choice from a list. The combo's rows and itens_ are filled in the same order, and Valor
// relies on that to turn the current index into a key.
class ComboFiltro : public TFiltroRelatorio {
 public:
  ComboFiltro(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
    auto* l = Editores(true);
    combo_ = new QComboBox(this);
    combo_->setObjectName(Q(d.editor1));
    combo_->setMinimumWidth(220);
    l->addWidget(combo_, 1);
    // The sources have a precedence: a function given by the definition wins, then the register
    // named by classe, and the fixed items come last.
    if (d.fonte) {
      itens_ = d.fonte();
    } else if (!d.classe.empty()) {
      qv::data::DataSet lista;
      Registros(d, lista);
      for (lista.First(); !lista.Eof(); lista.Next()) {
        // A text key stays text and any other is read as a number, so the Variant handed to the
        // report keeps the type of the register's field.
        const auto& chave = lista.FieldByName(d.campoChave);
        itens_.push_back({lista.FieldByName(d.campoLista).AsString(),
                          chave.DataType() == qv::data::ftString ? Variant(chave.AsString())
                                                                 : Variant(chave.AsInteger())});
      }
    } else {
      itens_ = d.itens;
    }
    // The key rides along as the item's data, as pickers over a register carry it.
    for (const auto& i : itens_)
      combo_->addItem(Q(i.legenda), i.valor.Type() == qv::data::VarType::Int
                                        ? QVariant::fromValue(static_cast<qlonglong>(i.valor.AsInt64()))
                                        : QVariant(Q(i.valor.AsString())));
    // Ticking selects the default item if the list reaches that far, and unticking clears the
    // choice. With padrao 2 and only two items, the index becomes -1 and nothing is selected.
    connect(caixa_, &QCheckBox::toggled, this, [this](bool on) {
      combo_->setEnabled(on);
      combo_->setCurrentIndex(on && def_.padrao >= 0 && combo_->count() > def_.padrao ? def_.padrao : -1);
      emit mudou();
    });
    // A choice made while the box is off does not hold.
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int i) {
      if (i >= 0 && !caixa_->isChecked()) combo_->setCurrentIndex(-1);
    });
  }
  void Limpa() override {
    caixa_->setChecked(false);
    combo_->setEnabled(false);
    // Qt selects the first item when an empty combo is filled, and the toggled handler does not
    // run if the box was never ticked, so the choice has to be cleared here.
    combo_->setCurrentIndex(-1);
  }
  int Indice() const override { return combo_->currentIndex(); }
  Variant Valor() const override {
    const int i = combo_->currentIndex();
    // With nothing chosen the answer is an empty Variant, not a zero or an empty text.
    if (i < 0 || i >= static_cast<int>(itens_.size())) return {};
    return itens_[static_cast<std::size_t>(i)].valor;
  }
  std::string Nome() const override { return combo_->currentText().toStdString(); }

 private:
  QComboBox* combo_ = nullptr;
  std::vector<ItemLista> itens_;
};

// A fixed set of options with no check box, so it counts as marked at all times. botoes_ follows
// the order of def_.itens, and that shared index leads from the pressed button to its value and
// caption.
class RadioFiltro : public TFiltroRelatorio {
 public:
  RadioFiltro(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
    setTitle(Q(d.legenda));
    auto* g = new QGridLayout(this);
    // At least one column, since the count divides the position below. With 2 columns, item 3
    // lands in row 1, column 1, and item 4 in row 2, column 0.
    const int colunas = std::max(1, d.colunas);
    for (std::size_t i = 0; i < d.itens.size(); ++i) {
      auto* b = new QRadioButton(Q(d.itens[i].legenda), this);
      b->setObjectName(Q(d.nome + "_" + std::to_string(i)));
      g->addWidget(b, static_cast<int>(i) / colunas, static_cast<int>(i) % colunas);
      botoes_.push_back(b);
      connect(b, &QRadioButton::toggled, this, [this](bool on) {
        // Changing the option toggles two buttons, one off and one on; reacting only to the second
        // sends a single mudou.
        if (on) emit mudou();
      });
    }
  }
  void Limpa() override {
    // A padrao outside the list leaves the buttons as they are; Indice is then -1 if none was
    // pressed, and Valor and Nome come back empty.
    if (def_.padrao >= 0 && def_.padrao < static_cast<int>(botoes_.size()))
      botoes_[static_cast<std::size_t>(def_.padrao)]->setChecked(true);
  }
  bool Marcado() const override { return true; }
  int Indice() const override {
    for (std::size_t i = 0; i < botoes_.size(); ++i)
      if (botoes_[i]->isChecked()) return static_cast<int>(i);
    return -1;
  }
  Variant Valor() const override {
    const int i = Indice();
    return i < 0 ? Variant() : def_.itens[static_cast<std::size_t>(i)].valor;
  }
  std::string Nome() const override {
    const int i = Indice();
    return i < 0 ? std::string() : def_.itens[static_cast<std::size_t>(i)].legenda;
  }

 private:
  std::vector<QRadioButton*> botoes_;
};

class TextoFiltro : public TFiltroRelatorio {
 public:
  TextoFiltro(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
    auto* l = Editores(true);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(Q(d.editor1));
    l->addWidget(edit_, 1);
    connect(caixa_, &QCheckBox::toggled, this, [this](bool on) {
      edit_->setReadOnly(!on);
      if (!on) edit_->clear();
      emit mudou();
    });
  }
  void Limpa() override {
    caixa_->setChecked(false);
    edit_->clear();
    edit_->setReadOnly(true);
  }
  std::string Texto() const override {
    // Trimming and upper case are applied on reading only, so the editor goes on showing what was
    // typed. A text of blanks alone reads as empty, even with the box ticked.
    const QString t = edit_->text().trimmed();
    return (def_.maiusculas ? t.toUpper() : t).toStdString();
  }
  Variant Valor() const override { return Variant(Texto()); }

 private:
  QLineEdit* edit_ = nullptr;
};

// A start and an end time of day, with no date. Momento gives each of them to the second.
class HorarioFiltro : public TFiltroRelatorio {
 public:
  HorarioFiltro(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
    auto* l = Editores(true);
    for (auto* e : {&inicio_, &fim_}) {
      *e = new qv::core::gui::TimeEdit(this);
      (*e)->setDisplayFormat(QStringLiteral("HH:mm:ss"));
      l->addWidget(*e);
    }
    inicio_->setObjectName(Q(d.editor1));
    fim_->setObjectName(Q(d.editor2));
    l->addStretch(1);
    qv::core::gui::API::SetMinHoraFinal(inicio_, fim_);
    connect(caixa_, &QCheckBox::toggled, this, [this](bool on) {
      for (auto* e : {inicio_, fim_}) SomenteLeitura(e, !on);
      emit mudou();
    });
  }
  void Limpa() override {
    caixa_->setChecked(false);
    // The end's minimum comes down before the times are set, for the same clamping reason as in
    // the period filter. The reset then covers the whole day, 00:00:00 to 23:59:59.
    fim_->setMinimumTime(QTime(0, 0));
    inicio_->setTime(QTime(0, 0));
    fim_->setTime(QTime(23, 59, 59));
    for (auto* e : {inicio_, fim_}) SomenteLeitura(e, true);
  }
  Variant Momento(bool fim) const override {
    const QTime t = (fim ? fim_ : inicio_)->time();
    return Variant(qv::data::Time(t.hour(), t.minute(), t.second()));
  }

 private:
  QTimeEdit* inicio_ = nullptr;
  QTimeEdit* fim_ = nullptr;
};

// Several names typed as tokens, with the register's names as the list to pick from when classe is
// given. Unticking only disables the editor and keeps the tokens; Limpa is what removes them.
class TagsFiltro : public TFiltroRelatorio {
 public:
  TagsFiltro(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
    auto* l = Editores(true);
    tags_ = new qv::core::gui::TTokenEdit(this);
    tags_->setObjectName(Q(d.editor1));
    l->addWidget(tags_, 1);
    if (!d.classe.empty()) {
      qv::data::DataSet lista;
      Registros(d, lista);
      QStringList nomes;
      for (lista.First(); !lista.Eof(); lista.Next()) nomes << Q(lista.FieldByName(d.campoLista).AsString());
      tags_->SetLista(nomes);
    }
    connect(caixa_, &QCheckBox::toggled, this, [this](bool on) {
      tags_->setEnabled(on);
      emit mudou();
    });
  }
  void Limpa() override {
    caixa_->setChecked(false);
    tags_->clear();
    tags_->setEnabled(false);
  }
  // The tokens are joined by commas without spaces: "A" and "B" read as "A,B", and no tokens give
  // an empty text.
  std::string Texto() const override { return tags_->Tokens().join(QLatin1Char(',')).toStdString(); }
  Variant Valor() const override { return Variant(Texto()); }

 private:
  qv::core::gui::TTokenEdit* tags_ = nullptr;
};

// A list with a tick on each row, for choosing several keys at once. The key travels in the row's
// UserRole data, and Marcados collects the keys of the ticked rows in list order.
class GradeFiltro : public TFiltroRelatorio {
 public:
  GradeFiltro(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
    auto* l = new QVBoxLayout(this);
    l->addWidget(Caixa(this));
    auto* coluna = new QVBoxLayout;
    lista_ = new QListWidget(this);
    lista_->setObjectName(Q(d.editor1));
    lista_->setMinimumHeight(120);
    lista_->setMaximumHeight(220);
    desmarca_ = new QPushButton(QStringLiteral("Desmarcar Todos"), this);
    desmarca_->setObjectName(Q("btnDesmarcar" + d.editor1));
    coluna->addWidget(lista_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    // The button that marks everything exists only when the definition has a text for its wait
    // screen; otherwise marca_ stays null, which Botoes allows for.
    if (!d.esperaMarca.empty()) {
      marca_ = new QPushButton(QStringLiteral("Marcar Todos"), this);
      marca_->setObjectName(Q("btnMarcar" + d.editor1));
      botoes->addWidget(marca_);
      connect(marca_, &QPushButton::clicked, this, [this] { MarcaTodos(); });
    }
    botoes->addWidget(desmarca_);
    coluna->addLayout(botoes);
    l->addLayout(coluna, 1);
    connect(desmarca_, &QPushButton::clicked, this, [this] { DesmarcaTodos(); });
    if (!d.classe.empty()) {
      qv::data::DataSet dados;
      Registros(d, dados);
      // Sorted by the code column when the data has it, so rows follow the code that is shown in
      // front of each name. A definition naming a column absent from the data falls back to the
      // name alone.
      if (!d.colunaCodigo.empty() && dados.FindField(d.colunaCodigo)) dados.SetIndexFieldNames(d.colunaCodigo);
      for (dados.First(); !dados.Eof(); dados.Next()) {
        QString texto = Q(dados.FieldByName(d.campoLista).AsString());
        if (!d.colunaCodigo.empty() && dados.FindField(d.colunaCodigo))
          texto = Q(dados.FieldByName(d.colunaCodigo).AsString()) + QStringLiteral("  ") + texto;
        auto* item = new QListWidgetItem(texto, lista_);
        item->setData(Qt::UserRole, QVariant::fromValue(dados.FieldByName(d.campoChave).AsInteger()));
        item->setCheckState(Qt::Unchecked);
      }
      // A press anywhere on a row ticks or unticks it.
      connect(lista_, &QListWidget::itemPressed, this, [](QListWidgetItem* item) {
        // The state is read once and inverted, and presses of the other mouse buttons change
        // nothing.
        if (QGuiApplication::mouseButtons() & Qt::LeftButton)
          item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      });
    } else {
      for (const auto& i : d.fonte ? d.fonte() : d.itens) {
        auto* item = new QListWidgetItem(Q(i.legenda), lista_);
        // Keys are numbers, or codes such as a CST's "00" that must keep their zeros.
        item->setData(Qt::UserRole, i.valor.Type() == qv::data::VarType::String
                                        ? QVariant(Q(i.valor.AsString()))
                                        : QVariant::fromValue(i.valor.AsInt64()));
        item->setCheckState(Qt::Unchecked);
      }
    }
    connect(caixa_, &QCheckBox::toggled, this, [this](bool on) {
      Botoes(on, def_.ocultaGrupo);
      // Ticks are dropped on unticking only when the list is also hidden. In a list that stays
      // visible they remain, disabled, and Marcados still returns them, so Marcado has to be
      // checked as well.
      if (def_.ocultaGrupo && !on) DesmarcaTodos();
      emit mudou();
    });
  }
  void Limpa() override {
    caixa_->setChecked(false);
    Desmarca();
    Botoes(false, def_.ocultaGrupo);
  }
  std::vector<Variant> Marcados() const override {
    std::vector<Variant> r;
    for (int i = 0; i < lista_->count(); ++i)
      if (lista_->item(i)->checkState() == Qt::Checked) {
        const QVariant chave = lista_->item(i)->data(Qt::UserRole);
        // Gives each key back in the type it was stored with: "00" stays text, where a conversion
        // to a number would turn it into 0.
        r.push_back(chave.typeId() == QMetaType::QString ? Variant(chave.toString().toStdString())
                                                         : Variant(static_cast<std::int64_t>(chave.toLongLong())));
      }
    return r;
  }

 private:
  // With mostra false only the enabled state changes and visibility is left alone. Null entries
  // are skipped because the mark-all button is optional.
  void Botoes(bool on, bool mostra) {
    for (QWidget* w : {static_cast<QWidget*>(lista_), static_cast<QWidget*>(desmarca_), static_cast<QWidget*>(marca_)}) {
      if (!w) continue;
      w->setEnabled(on);
      if (mostra) w->setVisible(on);
    }
  }
  void Desmarca() {
    for (int i = 0; i < lista_->count(); ++i) lista_->item(i)->setCheckState(Qt::Unchecked);
  }
  // Under the wait screen, closed whatever happens; a list with nothing marked returns at once.
  void DesmarcaTodos() {
    // Without a wait text the rows are simply cleared, with no screen raised.
    if (def_.esperaDesmarca.empty()) return Desmarca();
    if (Marcados().empty()) return;
    Espera espera(def_.esperaDesmarca);
    Desmarca();
  }
  void MarcaTodos() {
    Espera espera(def_.esperaMarca);
    for (int i = 0; i < lista_->count(); ++i) lista_->item(i)->setCheckState(Qt::Checked);
  }
  // Shows the wait screen while it lives and closes it on leaving the scope, also by an exception.
  // Copying is forbidden because a second destructor would close the screen once more.
  struct Espera {
    explicit Espera(const std::string& texto) { qv::core::gui::API::TelaEspera(true, texto); }
    ~Espera() { qv::core::gui::API::TelaEspera(false); }
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;
  };
  QListWidget* lista_ = nullptr;
  QPushButton* desmarca_ = nullptr;
  QPushButton* marca_ = nullptr;
};

// A comparison and an amount in reais. Indice says which comparison is selected and Valor gives
// the amount; what each comparison means is decided by whoever reads the index.
class ComparaValorFiltro : public TFiltroRelatorio {
 public:
  ComparaValorFiltro(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
    auto* l = Editores(true);
    comparacao_ = new QComboBox(this);
    comparacao_->setObjectName(Q(d.editor1));
    for (const auto& i : d.itens) comparacao_->addItem(Q(i.legenda));
    valor_ = new QDoubleSpinBox(this);
    valor_->setObjectName(Q(d.editor2));
    valor_->setRange(0, 999999999.99);
    valor_->setDecimals(2);
    valor_->setPrefix(QStringLiteral("R$ "));
    valor_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    l->addWidget(comparacao_);
    l->addWidget(valor_);
    l->addStretch(1);
    connect(caixa_, &QCheckBox::toggled, this, [this](bool on) {
      comparacao_->setEnabled(on);
      SomenteLeitura(valor_, !on);
      emit mudou();
    });
  }
  void Limpa() override {
    caixa_->setChecked(false);
    comparacao_->setCurrentIndex(def_.padrao);
    comparacao_->setEnabled(false);
    valor_->setValue(0);
    SomenteLeitura(valor_, true);
  }
  int Indice() const override { return comparacao_->currentIndex(); }
  Variant Valor() const override { return Variant(valor_->value()); }

 private:
  QComboBox* comparacao_ = nullptr;
  QDoubleSpinBox* valor_ = nullptr;
};

// A month, or a half-year, and a year, with no check box, so it is always marked. Indice counts
// from zero and Inteiro is the year.
class MesAnoFiltro : public TFiltroRelatorio {
 public:
  MesAnoFiltro(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
    setTitle(Q(d.legenda));
    auto* l = new QHBoxLayout(this);
    mes_ = new QComboBox(this);
    mes_->setObjectName(Q(d.editor1));
    if (d.semestre)
      mes_->addItems({QStringLiteral("1º Semestre"), QStringLiteral("2º Semestre")});
    else
      for (const char* m : {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                            "Outubro", "Novembro", "Dezembro"})
        mes_->addItem(QString::fromUtf8(m));
    ano_ = new QSpinBox(this);
    ano_->setObjectName(Q(d.editor2));
    ano_->setRange(1900, 9999);
    Rotulo(l, mes_, d.rotulo1);
    l->addWidget(mes_);
    Rotulo(l, ano_, d.rotulo2);
    l->addWidget(ano_);
    l->addStretch(1);
  }
  void Limpa() override {
    const int mes = QDate::currentDate().month();
    // The combo's index starts at zero while Qt's months start at 1: in March, month 3 selects
    // index 2.
    mes_->setCurrentIndex(def_.semestre ? SemestreDoMes(mes) : mes - 1);
    ano_->setValue(QDate::currentDate().year());
  }
  bool Marcado() const override { return true; }
  int Indice() const override { return mes_->currentIndex(); }
  int Inteiro() const override { return ano_->value(); }

 private:
  QComboBox* mes_ = nullptr;
  QSpinBox* ano_ = nullptr;
};

// A bare yes or no: the check box itself is the filter and there is no editor beside it.
class OpcaoFiltro : public TFiltroRelatorio {
 public:
  OpcaoFiltro(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
    auto* l = Editores(true);
    l->addStretch(1);
    connect(caixa_, &QCheckBox::toggled, this, [this] { emit mudou(); });
  }
  void Limpa() override { caixa_->setChecked(def_.padrao == 1); }  // padrao 1: ticked by default
};

}  // namespace filtros_detail

TFiltroRelatorio::TFiltroRelatorio(const FiltroDef& def, QWidget* pai) : QGroupBox(pai), def_(def) {
  const bool semCaixa = (def.tipo == TipoFiltro::Periodo && !def.comCaixa) ||
                        (def.tipo == TipoFiltro::Pesquisa && def.semCaixa);
  const bool grupoProprio = semCaixa || def.tipo == TipoFiltro::Radio || def.tipo == TipoFiltro::MesAno;
  // The definition's name goes to the widget that stands for the filter. Where a check box takes
  // it, in Caixa, the group gets the prefix "grp", so two widgets never share one name and a
  // search by object name finds the intended one.
  setObjectName(filtros_detail::Q(grupoProprio ? def.nome : "grp" + def.nome));
  if (semCaixa) setTitle(filtros_detail::Q(def.legenda));
  // Set after the caption, so a definition with its own titulo overrides it.
  if (!def.titulo.empty()) setTitle(filtros_detail::Q(def.titulo));
  if (title().isEmpty()) setFlat(true);
  // A filter takes the height it needs; the rest of the column stays below the last one.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// The base answers are neutral: not marked without a box, and empty values below. Each kind
// overrides just the ones it can answer, so asking a filter for something it lacks gives an empty
// result and no error.
bool TFiltroRelatorio::Marcado() const { return caixa_ && caixa_->isChecked(); }
QDate TFiltroRelatorio::Data(bool) const { return {}; }
Variant TFiltroRelatorio::Momento(bool) const { return {}; }
Variant TFiltroRelatorio::Valor() const { return {}; }
std::vector<Variant> TFiltroRelatorio::Marcados() const { return {}; }

// Call it just before adding the editor to the same layout, since the label is appended at the
// end. A blank text adds no label and leaves the editor without an accessible name.
void TFiltroRelatorio::Rotulo(QBoxLayout* l, QWidget* editor, const std::string& texto) {
  if (texto.empty()) return;
  auto* r = new QLabel(filtros_detail::Q(texto), this);
  r->setBuddy(editor);
  editor->setAccessibleName(r->text());
  l->addWidget(r);
}

// Installs the group's layout, so it is called once per filter. The returned row belongs to that
// layout, and the caller adds its editors to it. With comCaixa false, caixa_ is left null.
QHBoxLayout* TFiltroRelatorio::Editores(bool comCaixa) {
  // The box on its own line and the editors under it: the dialog's column is narrow.
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(6, 4, 6, 4);
  coluna->setSpacing(3);
  if (comCaixa) coluna->addWidget(Caixa(this));
  auto* linha = new QHBoxLayout;
  coluna->addLayout(linha);
  return linha;
}

// Creates the box and remembers it in caixa_, but puts it in no layout: that is left to the
// caller.
QCheckBox* TFiltroRelatorio::Caixa(QWidget* pai) {
  caixa_ = new QCheckBox(filtros_detail::Q(def_.legenda), pai);
  caixa_->setObjectName(filtros_detail::Q(def_.nome));
  return caixa_;
}

TFiltroPesquisa::TFiltroPesquisa(const FiltroDef& d, QWidget* pai) : TFiltroRelatorio(d, pai) {
  auto* l = Editores(!d.semCaixa);
  QWidget* alvo = this;
  QHBoxLayout* editores = l;
  // Code and name go into an inner group, so Alterna can hide both with one call while the check
  // box stays visible.
  if (d.ocultaGrupo) {
    grupo_ = new QGroupBox(this);
    grupo_->setObjectName(filtros_detail::Q(d.grupo));
    grupo_->setFlat(true);
    editores = new QHBoxLayout(grupo_);
    editores->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grupo_, 1);
    alvo = grupo_;
  }
  codigo_ = new qv::core::gui::TButtonEdit(alvo);
  codigo_->setObjectName(filtros_detail::Q(d.editor1));
  // What may be typed depends on the search: anything when names are searched too, digits only (or
  // blank) for plain codes, and otherwise the shape of the mask.
  if (!d.buscaPorTexto.empty()) {
    // A name may be typed as well as a key.
  } else if (d.mascara.empty())
    codigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), codigo_));
  else
    codigo_->setInputMask(filtros_detail::Q(d.mascara));
  codigo_->setFixedWidth(110);
  // The dialog passes Enter on to it: Enter looks the code up (or the focus leaving it does).
  codigo_->setProperty("enterProprio", !d.porSaidaFoco);
  if (d.porSaidaFoco) codigo_->installEventFilter(this);
  nome_ = new QLineEdit(alvo);
  nome_->setObjectName(filtros_detail::Q(d.editor2));
  nome_->setReadOnly(true);
  nome_->setFocusPolicy(Qt::NoFocus);
  editores->addWidget(codigo_);
  editores->addWidget(nome_, 1);
  if (caixa_) connect(caixa_, &QCheckBox::toggled, this, [this] { Alterna(); });
  // A code is looked up on Enter, which then moves on, and on leaving the box once typed (Tab, a click
  // elsewhere) as on Enter; a box looked up only when left has its own.
  if (!d.porSaidaFoco) {
    connect(codigo_, &QLineEdit::returnPressed, this, [this] {
      // Cleared before the search, so that when the focus moves on, the box no longer counts as
      // typed in and the same code is not looked up twice. The search runs through guarded because
      // Pesquisa can throw.
      codigo_->setModified(false);
      qv::ui::guarded([this] { Pesquisa(Codigo(), false); });
      if (QWidget* proximo = codigo_->nextInFocusChain()) proximo->setFocus();
    });
    qv::core::gui::AoDeixarEditor(codigo_, [this] { Pesquisa(Codigo(), false); });
  }
  connect(codigo_, &qv::core::gui::TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { Pesquisa({}, true); }); });
}

bool TFiltroPesquisa::Marcado() const { return !caixa_ || TFiltroRelatorio::Marcado(); }

void TFiltroPesquisa::Alterna() {
  // With caixaSoCondicao the box is merely a condition of the report, and the code stays editable
  // even when it is off. Otherwise unticking locks the editor and, unless mantemAoDesmarcar is
  // set, empties it.
  const bool on = Marcado() || def_.caixaSoCondicao;
  codigo_->setReadOnly(!on);
  codigo_->Botao()->setEnabled(on);
  if (grupo_) grupo_->setVisible(on);
  if (!on && !def_.mantemAoDesmarcar) Esvazia();
  emit mudou();
}

bool TFiltroPesquisa::eventFilter(QObject* o, QEvent* e) {
  if (o == codigo_ && e->type() == QEvent::FocusOut && !codigo_->isReadOnly()) {
    const std::string texto = Codigo();
    if (texto != pesquisado_) {
      // Remembered before the search, not after: Pesquisa may open a message or a window, which
      // takes the focus away and brings this event back. With the text already stored, the second
      // pass finds no difference and stops.
      pesquisado_ = texto;
      qv::ui::guarded([this, texto] { Pesquisa(texto, false); });
    }
  }
  return TFiltroRelatorio::eventFilter(o, e);
}

void TFiltroPesquisa::Esvazia() {
  // A Tag of 0 means that no entry is chosen, so it is reset along with the two visible texts.
  codigo_->Tag = 0;
  codigo_->clear();
  nome_->clear();
}

void TFiltroPesquisa::Limpa() {
  if (caixa_) caixa_->setChecked(false);
  Alterna();
  // Needed even after Alterna, which keeps the contents when there is no box or when the
  // definition says to hold them on unticking.
  Esvazia();
}

// The register's internal key, taken from CODIGO. It can differ from what Codigo returns, which is
// the text of the column the definition shows to the user.
qint64 TFiltroPesquisa::Chave() const { return codigo_->Tag; }
std::string TFiltroPesquisa::Codigo() const {
  const QString t = codigo_->text().trimmed();
  return filtros_detail::SoLiterais(def_, t) ? std::string() : t.toStdString();
}
std::string TFiltroPesquisa::Nome() const { return nome_->text().toStdString(); }

// Looks up a typed code, or opens the search window when porBotao is true. First the text is
// classified, then the filters are set on the register object, then the object is read or handed
// to the window; the fields are filled only at the end, once an entry is known. The early returns
// leave the filter emptied or unchanged, as the definition says.
void TFiltroPesquisa::Pesquisa(const std::string& digitado, bool porBotao) {
  if (def_.limpaAntes) Esvazia();
  const std::string texto = filtros_detail::SoLiterais(def_, filtros_detail::Q(digitado)) ? std::string() : digitado;
  Variant codigo;
  std::string porTexto;
  // Some dialogs open the search window on a blank Enter, as on the button.
  // A blank Enter finds nothing, so filters that go on a miss are not applied to its window.
  const bool enterVazio = !porBotao && texto.empty() && def_.enterVazioAbre;
  if (enterVazio) porBotao = true;
  if (!porBotao) {
    if (texto.empty()) {
      if (!def_.enterVazioIgnora) Esvazia();
      return;
    }
    qint64 numero = 0;
    // A masked code is compared as text, literals included; without a mask it is compared as a
    // number, so "007" looks up 7.
    if (!def_.mascara.empty()) {
      codigo = Variant(texto);
    } else if (filtros_detail::CodigoValido(texto, numero)) {
      // Zero has its own case because CodigoValido refuses it: with zeroPesquisa, "0" or "000"
      // looks up code 0.
      codigo = Variant(static_cast<std::int64_t>(numero));
    } else if (def_.zeroPesquisa && texto.find_first_not_of('0') == std::string::npos) {
      codigo = Variant(static_cast<std::int64_t>(0));
    } else if (!def_.buscaPorTexto.empty()) {
      // No key: the search window opens, over the names that hold the text when it is no number.
      bool numerico = false;
      filtros_detail::Q(texto).toLongLong(&numerico);
      // Only text that is no number narrows the window by name: "silva" opens it filtered by that
      // text, while "0" opens it without that filter.
      if (!numerico) porTexto = texto;
      porBotao = true;
    } else {
      // "0", letters and the like look nothing up and leave the filter empty.
      Esvazia();
      return;
    }
  }
  if (!def_.textoEspera.empty()) qv::core::gui::API::TelaEspera(true, def_.textoEspera);
  // Closes the wait screen on every way out, including the throw below; with no wait text, ativa
  // is false and nothing is closed.
  struct Espera {
    bool ativa;
    ~Espera() {
      if (ativa) qv::core::gui::API::TelaEspera(false);
    }
  } espera{!def_.textoEspera.empty()};
  auto objeto = qv::core::TRegistroClasses::CriaOuGenerica(def_.classe);
  const auto fixa = [&] {
    for (const auto& [nome, valor] : def_.fixos) objeto->SetFiltro(nome, qv::core::tcIgual, valor, {}, true);
  };
  // Under fixosSoNaJanela a typed code is read without the fixed filters; they are added further
  // down if the search falls through to the window.
  if (porBotao || !def_.fixosSoNaJanela) fixa();
  if (!porTexto.empty()) objeto->SetFiltro(def_.buscaPorTexto, qv::core::tcLike, Variant(porTexto));
  // Climbs the parents to the nearest declarative dialog and takes filters from it at the moment
  // of the search, so they follow what the dialog holds now and not what it held when this filter
  // was built.
  if (def_.fixosDoDialogo && !(enterVazio && !def_.dialogoFixo))
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
      if (const auto* dialogo = dynamic_cast<const TForm_Rel_Declarativo*>(w)) {
        for (const auto& [nome, valor] : def_.fixosDoDialogo(*dialogo))
          objeto->SetFiltro(nome, qv::core::tcIgual, valor, {}, def_.dialogoFixo);
        break;
      }
  std::unique_ptr<qv::core::TClasseBase> achado;
  if (!porBotao) {
    objeto->SetFiltro(def_.colunaCodigo, qv::core::tcIgual, codigo);
    objeto->Read();
    // A CODIGO of 0 after Read counts as not found, and the definition then chooses among four
    // outcomes: a message with the focus back on the code, an error, an emptied filter, or the
    // search window.
    if (objeto->GetCampo("CODIGO").AsInt64() != 0) {
      achado = std::move(objeto);
    } else if (def_.porSaidaFoco) {
      if (!def_.mantemAoNaoLocalizar) Esvazia();
      qv::core::gui::API::TelaEspera(false);
      qv::core::gui::API::Mensagem(def_.textoNaoLocalizado, qv::core::TmAviso);
      // Esvazia may have cleared the box, so the typed text is put back and selected, ready to be
      // corrected or typed over.
      codigo_->setText(filtros_detail::Q(texto));
      codigo_->setFocus();
      codigo_->selectAll();
      return;
    } else if (def_.falha == FalhaPesquisa::ErroAtencao) {
      Esvazia();
      throw qv::core::AppError("Atenção", def_.textoNaoEncontrado);
    } else if (def_.falha == FalhaPesquisa::Esvazia) {
      Esvazia();
      return;
    } else {
      // Drops the code that found nothing, or the window would open on an empty list. The fixed
      // filters are set here only when they were held back earlier.
      objeto->LimpaFiltro();
      if (def_.fixosSoNaJanela) fixa();
    }
  }
  if (!achado) {
    // The search window takes the place of the wait screen.
    qv::core::gui::API::TelaEspera(false);
    // Ownership of the register object passes to the window, so objeto must not be used from here
    // on. A null result means that nothing was chosen, and the previous entry stays unless
    // limpaAoCancelar or limpaAntes emptied it.
    achado = qv::core::gui::TPesquisa::PesquisaClasse(std::move(objeto));
    if (!achado) {
      if (def_.limpaAoCancelar) Esvazia();
      return;
    }
  }
  codigo_->Tag = achado->GetCampo("CODIGO").AsInt64();
  codigo_->setText(filtros_detail::Q(achado->GetCampo(def_.colunaCodigo).AsString()));
  nome_->setText(filtros_detail::Q(achado->GetCampo(def_.colunaNome).AsString()));
  // Stores the code as it is now shown, which may differ from what was typed, so leaving the box
  // does not start another search. mudou follows last, when key, code and name already agree.
  pesquisado_ = Codigo();
  emit mudou();
}

// The new widget belongs to pai, which deletes it as its Qt parent; with a null pai the caller has
// to. A type outside the cases gives null.
TFiltroRelatorio* CriaFiltro(const FiltroDef& def, QWidget* pai) {
  using namespace filtros_detail;
  switch (def.tipo) {
    case TipoFiltro::Periodo: return new PeriodoFiltro(def, pai);
    case TipoFiltro::Pesquisa: return new TFiltroPesquisa(def, pai);
    case TipoFiltro::Turno: return new TurnoFiltro(def, pai);
    case TipoFiltro::Combo: return new ComboFiltro(def, pai);
    case TipoFiltro::Radio: return new RadioFiltro(def, pai);
    case TipoFiltro::Texto: return new TextoFiltro(def, pai);
    case TipoFiltro::Horario: return new HorarioFiltro(def, pai);
    case TipoFiltro::Tags: return new TagsFiltro(def, pai);
    case TipoFiltro::Grade: return new GradeFiltro(def, pai);
    case TipoFiltro::ComparaValor: return new ComparaValorFiltro(def, pai);
    case TipoFiltro::MesAno: return new MesAnoFiltro(def, pai);
    case TipoFiltro::Opcao: return new OpcaoFiltro(def, pai);
  }
  return nullptr;
}

}  // namespace qv::reports
