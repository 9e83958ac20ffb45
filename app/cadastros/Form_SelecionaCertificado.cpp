/*
 * Reads the installed certificates into a dataset, shows one list row per record and hands back
 * the serial number and expiry of the row the user confirms. Seleciona() drives it: it fills
 * cdsCertificado, calls MontaLista() to draw the rows, then runs the dialog modally. Rows and
 * records share one order, and each change of row moves the dataset's cursor, so the cursor is how
 * the choice gets from the list to Seleciona(). The "motivo" field decides whether a record is
 * offered: empty means it can be chosen, text is the reason shown instead.
 */
#include "app/cadastros/Form_SelecionaCertificado.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <ctime>

#include "core/base/Erros.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DadosCertificado.h"
#include "platform/data/DateTime.h"
#include "platform/data/FieldType.h"

namespace qv::app {

namespace certificado_detail {

// The tax number as people read it: 99.999.999/9999-99.
QString Cnpj(const std::string& digitos) {
  const QString d = QString::fromStdString(digitos);
  // 14 digits are grouped 2-3-3-4-2, so "12345678000195" becomes "12.345.678/0001-95"; text of any
  // other length is returned as it came.
  if (d.size() != 14) return d;
  return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
}

// Why a certificate of the store cannot be chosen; empty when it can.
std::string Motivo(const TDadosCertificado& c) {
  // A file the password does not open gives only the serial number in its name.
  if (c.SubjectName().empty())
    return "Não foi possível abrir este certificado com a senha informada: confira o campo \"Senha\" do grupo "
           "\"Certificado Digital\" (ou o arquivo não é um certificado A1 válido).";
  // Tested second, so a certificate that did not open gets the password message even when its CNPJ
  // is empty too.
  if (c.CNPJ.empty()) return "Certificado sem CNPJ: não pode assinar os documentos fiscais da empresa.";
  return {};
}

// The day the certificate stops serving on the workstation's clock (the company's state's once logged
// in), as the sending's own check counts it: not UTC's day, which in Brazil's evening is the next one.
QDate Data(const TDFeDateTime& t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  // At UTC-3, 01:30 UTC on 11 March is 22:30 on 10 March, and the 10th is returned.
  localtime_r(&tt, &tm);
  // tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is January 2025.
  return QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace certificado_detail

using namespace certificado_detail;

// These window flags leave a title bar without a close button; the user leaves by the two buttons,
// Esc or a double click on an offered row.
TForm_SelecionaCertificado::TForm_SelecionaCertificado(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("Form_SelecionaCertificado"));
  setWindowTitle(QStringLiteral("Selecione Certificado"));
  resize(424, 298);
  // Seleciona() writes these fields and MontaLista() reads them by name, so a renamed field has to
  // change there as well.
  cdsCertificado.AddFieldDef("serie", qv::core::ftString, 50);
  cdsCertificado.AddFieldDef("razaosocial", qv::core::ftString, 120);
  cdsCertificado.AddFieldDef("cnpj", qv::core::ftString, 40);
  cdsCertificado.AddFieldDef("validade", qv::data::TFieldType::ftDate);
  cdsCertificado.AddFieldDef("certificadora", qv::core::ftString, 120);
  cdsCertificado.AddFieldDef("motivo", qv::core::ftString, 250);
  cdsCertificado.CreateDataSet();

  auto* raiz = new QVBoxLayout(this);
  lista_ = new QListWidget;
  lista_->setObjectName(QStringLiteral("gdCertificados"));
  lista_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lista_->setCursor(Qt::PointingHandCursor);
  lista_->setStyleSheet(QStringLiteral("QListWidget { background: white; } "
                                       "QListWidget::item:selected { background: #becdbe; }"));
  raiz->addWidget(lista_, 1);
  auto* barra = new QHBoxLayout;
  barra->addStretch(1);
  confirmar_ = new QPushButton(QStringLiteral("Confirmar"));
  confirmar_->setObjectName(QStringLiteral("btnConfirmar"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  barra->addWidget(confirmar_);
  barra->addWidget(cancelar);
  raiz->addLayout(barra);
  // Stays disabled until MontaLista() finds a row that can be offered.
  confirmar_->setEnabled(false);
  connect(confirmar_, &QPushButton::clicked, this, [this] {
    if (lista_->currentRow() >= 0) accept();
  });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // A refused row has no item flags, so a double click on it must not accept the dialog.
    if (item && item->flags().testFlag(Qt::ItemIsEnabled)) accept();
  });
  connect(lista_, &QListWidget::currentRowChanged, this, [this](int linha) {
    // Rows count from 0 and records from 1: row 2 is record 3. The list reports -1 when it has no
    // current row, and the cursor then stays where it is.
    if (linha >= 0) cdsCertificado.SetRecNo(linha + 1);
  });
}

TForm_SelecionaCertificado::~TForm_SelecionaCertificado() = default;

// Redraws the list from the records in dataset order, which the row-to-record step of
// currentRowChanged depends on: sorting or skipping rows here would make the dialog return another
// certificate.
void TForm_SelecionaCertificado::MontaLista() {
  lista_->clear();
  int primeiraOferecida = -1;
  for (cdsCertificado.First(); !cdsCertificado.Eof(); cdsCertificado.Next()) {
    const QString motivo = QString::fromStdString(cdsCertificado.FieldByName("motivo").AsString());
    auto* painel = new QWidget;
    auto* v = new QVBoxLayout(painel);
    v->setContentsMargins(8, 4, 8, 4);
    v->setSpacing(1);
    const std::string razao = cdsCertificado.FieldByName("razaosocial").AsString();
    auto* nome = new QLabel(razao.empty() ? QStringLiteral("Certificado não aberto") : QString::fromStdString(razao));
    nome->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    v->addWidget(nome);
    // An offered certificate shows its tax number; a refused one shows the reason in that place.
    if (motivo.isEmpty()) {
      auto* cnpj = new QLabel(Cnpj(cdsCertificado.FieldByName("cnpj").AsString()));
      cnpj->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13px;"));
      v->addWidget(cnpj);
    } else {
      auto* porque = new QLabel(motivo);
      porque->setObjectName(QStringLiteral("lblMotivo"));
      porque->setWordWrap(true);
      porque->setStyleSheet(QStringLiteral("color: #a00000;"));
      v->addWidget(porque);
    }
    const auto& validade = cdsCertificado.FieldByName("validade");
    // A serial number takes most of the dialog's width: the expiry goes on its own line, whole.
    v->addWidget(new QLabel(QStringLiteral("Série: %1").arg(QString::fromStdString(cdsCertificado.FieldByName("serie").AsString()))));
    v->addWidget(new QLabel(QStringLiteral("Data Validade: %1")
                                .arg(validade.IsNull() ? QString() : QString::fromStdString(validade.AsDate().ToString()))));
    // Giving the list as parent appends the item at once, which is why count() - 1 below is this
    // item's own row.
    auto* item = new QListWidgetItem(lista_);
    // The list does not size a row by the widget laid over it, so the height comes from the panel
    // once its labels are in.
    item->setSizeHint(QSize(0, painel->sizeHint().height()));
    // The panel is drawn over the item: a screen reader reads the item, so it says what the panel shows.
    QStringList linhas;
    // The layout made the labels children of the panel; the loop has to follow the last addWidget,
    // or a line would be missing from the spoken text.
    for (auto* l : painel->findChildren<QLabel*>()) linhas << l->text();
    item->setData(Qt::AccessibleTextRole, linhas.join(QStringLiteral(" - ")));
    // Listed so the user sees it and why, but not offered.
    if (!motivo.isEmpty()) item->setFlags(Qt::NoItemFlags);
    else if (primeiraOferecida < 0) primeiraOferecida = lista_->count() - 1;
    painel->setEnabled(motivo.isEmpty());
    lista_->setItemWidget(item, painel);
  }
  // The loop left the cursor past the last record. Selecting the first offered row then moves it
  // there through currentRowChanged.
  cdsCertificado.First();
  confirmar_->setEnabled(primeiraOferecida >= 0);
  if (primeiraOferecida >= 0) lista_->setCurrentRow(primeiraOferecida);
}

// The static entry point: the dialog and its dataset live for this one call, and both output
// strings are written only after the last check has passed.
bool TForm_SelecionaCertificado::Seleciona(const std::string& senha, std::string& serie, std::string& vencimento,
                                           QWidget* dono) {
  TForm_SelecionaCertificado janela(dono);
  {
    // This block ends the life of the TDFeSSL object before the dialog runs, so the dialog works
    // from the dataset alone.
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    ssl.SetSenha(senha);
    try {
      ssl.LerCertificadosStore();
    } catch (const std::exception& e) {
      throw qv::core::AppError("Não foi possível ler os certificados instalados.", e.what());
    }
    const auto& lista = ssl.ListaCertificados();
    for (size_t i = 0; i < lista.Count(); ++i) {
      const auto& c = lista[i];
      auto& ds = janela.cdsCertificado;
      ds.Append();
      ds.FieldByName("serie").SetAsString(c.NumeroSerie);
      ds.FieldByName("razaosocial").SetAsString(c.RazaoSocial);
      ds.FieldByName("cnpj").SetAsString(c.CNPJ);
      // A certificate that did not open keeps a null expiry, which MontaLista() shows as blank.
      // Motivo() refuses such a record, so one that can be confirmed has its date set.
      if (!c.SubjectName().empty()) {
        const QDate d = Data(c.DataVenc);
        ds.FieldByName("validade").SetValue(qv::core::Variant(qv::data::Date(d.year(), d.month(), d.day())));
      }
      ds.FieldByName("certificadora").SetAsString(c.Certificadora);
      ds.FieldByName("motivo").SetAsString(Motivo(c));
      ds.Post();
    }
  }
  janela.MontaLista();
  // The cursor stands on the chosen row here. The test on "motivo" also turns down a refused
  // record the cursor may rest on, whatever closed the dialog.
  if (janela.exec() != QDialog::Accepted || janela.cdsCertificado.IsEmpty() ||
      !janela.cdsCertificado.FieldByName("motivo").AsString().empty())
    return false;
  serie = janela.cdsCertificado.FieldByName("serie").AsString();
  vencimento = janela.cdsCertificado.FieldByName("validade").AsDate().ToIso();
  return true;
}

}  // namespace qv::app
