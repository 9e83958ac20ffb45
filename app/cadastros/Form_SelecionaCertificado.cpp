#include "app/cadastros/Form_SelecionaCertificado.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

#include "core/base/Erros.h"
#include "fiscal/engine/ssl/DFeSSL.h"
#include "platform/data/DateTime.h"
#include "platform/data/FieldType.h"

namespace qv::app {

namespace certificado_detail {

// The tax number as people read it: 99.999.999/9999-99.
QString Cnpj(const std::string& digitos) {
  const QString d = QString::fromStdString(digitos);
  if (d.size() != 14) return d;
  return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
}

QDate Data(const TDFeDateTime& t) {
  const auto dias = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::year_month_day ymd{dias};
  return QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day())));
}

}  // namespace certificado_detail

using namespace certificado_detail;

TForm_SelecionaCertificado::TForm_SelecionaCertificado(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("Form_SelecionaCertificado"));
  setWindowTitle(QStringLiteral("Selecione Certificado"));
  resize(424, 298);
  cdsCertificado.AddFieldDef("serie", qv::core::ftString, 50);
  cdsCertificado.AddFieldDef("razaosocial", qv::core::ftString, 120);
  cdsCertificado.AddFieldDef("cnpj", qv::core::ftString, 40);
  cdsCertificado.AddFieldDef("validade", qv::data::TFieldType::ftDate);
  cdsCertificado.AddFieldDef("certificadora", qv::core::ftString, 120);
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
  confirmar_->setEnabled(false);
  connect(confirmar_, &QPushButton::clicked, this, [this] {
    if (lista_->currentRow() >= 0) accept();
  });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { accept(); });
  connect(lista_, &QListWidget::currentRowChanged, this, [this](int linha) {
    if (linha >= 0) cdsCertificado.SetRecNo(linha + 1);
  });
}

TForm_SelecionaCertificado::~TForm_SelecionaCertificado() = default;

void TForm_SelecionaCertificado::MontaLista() {
  lista_->clear();
  for (cdsCertificado.First(); !cdsCertificado.Eof(); cdsCertificado.Next()) {
    auto* painel = new QWidget;
    auto* v = new QVBoxLayout(painel);
    v->setContentsMargins(8, 4, 8, 4);
    v->setSpacing(1);
    auto* nome = new QLabel(QString::fromStdString(cdsCertificado.FieldByName("razaosocial").AsString()));
    nome->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    auto* cnpj = new QLabel(Cnpj(cdsCertificado.FieldByName("cnpj").AsString()));
    cnpj->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13px;"));
    auto* rodape = new QLabel(QStringLiteral("Serie: %1    Data Validade: %2")
                                  .arg(QString::fromStdString(cdsCertificado.FieldByName("serie").AsString()),
                                       QString::fromStdString(cdsCertificado.FieldByName("validade").AsDate().ToString())));
    v->addWidget(nome);
    v->addWidget(cnpj);
    v->addWidget(rodape);
    auto* item = new QListWidgetItem(lista_);
    item->setSizeHint(QSize(0, 82));
    lista_->setItemWidget(item, painel);
  }
  cdsCertificado.First();
  confirmar_->setEnabled(lista_->count() > 0);
  if (lista_->count() > 0) lista_->setCurrentRow(0);
}

bool TForm_SelecionaCertificado::Seleciona(const std::string& senha, std::string& serie, std::string& vencimento,
                                           QWidget* dono) {
  TForm_SelecionaCertificado janela(dono);
  {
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
      if (c.CNPJ.empty()) continue;
      auto& ds = janela.cdsCertificado;
      ds.Append();
      ds.FieldByName("serie").SetAsString(c.NumeroSerie);
      ds.FieldByName("razaosocial").SetAsString(c.RazaoSocial);
      ds.FieldByName("cnpj").SetAsString(c.CNPJ);
      const QDate d = Data(c.DataVenc);
      ds.FieldByName("validade").SetValue(qv::core::Variant(qv::data::Date(d.year(), d.month(), d.day())));
      ds.FieldByName("certificadora").SetAsString(c.Certificadora);
      ds.Post();
    }
  }
  janela.MontaLista();
  if (janela.exec() != QDialog::Accepted || janela.cdsCertificado.IsEmpty()) return false;
  serie = janela.cdsCertificado.FieldByName("serie").AsString();
  vencimento = janela.cdsCertificado.FieldByName("validade").AsDate().ToIso();
  return true;
}

}  // namespace qv::app
