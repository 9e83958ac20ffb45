/*
 * Turns overdue slips into a yes or no answer before customers are charged. The static execute
 * looks the slips up by customer code and opens the dialog only when some are found. The
 * constructor fills a read-only table, one row per slip, copying each value out as text, so the
 * window doesn't need the list once it is built. The two buttons map to accept and reject, and
 * execute reads that result.
 */
#include "finance/janelas/boletos/Form_ClientesEmAtraso.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "finance/boletos/Boleto.h"

namespace qv::finance::boletos {

namespace {

// A code outside the five known ones is returned unchanged, so "P" shows as "Confirmado" while an
// unexpected "Z" would still show as "Z" instead of an empty cell.
QString Situacao(const std::string& s) {
  if (s == "A") return QStringLiteral("Em Aberto");
  if (s == "P") return QStringLiteral("Confirmado");
  if (s == "X") return QStringLiteral("Recusado");
  if (s == "R") return QStringLiteral("Liquidado");
  if (s == "B") return QStringLiteral("Baixado");
  return QString::fromStdString(s);
}

}  // namespace

TFormClientesEmAtraso::TFormClientesEmAtraso(const qv::core::TListaObjetos& boletos, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()) {
  setObjectName(QStringLiteral("FormClientesEmAtraso"));
  setWindowTitle(QStringLiteral("Clientes em atraso"));
  setWindowFlag(Qt::Tool);
  auto* layout = new QVBoxLayout(this);
  auto* titulo = new QLabel(QStringLiteral("Existe boleto em atraso para o(s) Cliente(s) abaixo:"), this);
  auto fonte = titulo->font();
  fonte.setBold(true);
  titulo->setFont(fonte);
  layout->addWidget(titulo);
  // These names serve both as column headings and as the keys given to GetCampo. Their order also
  // fixes the column numbers used below: 1 is the due date, 2 the payer's name, 3 the status.
  const char* campos[] = {"NUMERODOCUMENTO", "VENCIMENTO", "NOMESACADO", "STATUS", "CNPJCPF"};
  grade_ = new QTableWidget(static_cast<int>(boletos.size()), 5, this);
  grade_->setObjectName(QStringLiteral("grdBoleto"));
  for (int c = 0; c < 5; ++c) grade_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(campos[c])));
  grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade_->verticalHeader()->hide();
  for (int l = 0; l < static_cast<int>(boletos.size()); ++l) {
    const auto& b = *boletos[l];
    for (int c = 0; c < 5; ++c) {
      const auto valor = b.GetCampo(campos[c]);
      QString texto = c == 1   ? QString::fromStdString(valor.AsDate().ToString())
                      : c == 3 ? Situacao(valor.AsString())
                               : QString::fromStdString(valor.AsString());
      // The table takes ownership of the item, so nothing here has to delete it.
      grade_->setItem(l, c, new QTableWidgetItem(texto));
    }
  }
  grade_->resizeColumnsToContents();
  // Column 2, NOMESACADO, absorbs the width left over after the others were fitted to their
  // contents.
  grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  layout->addWidget(grade_);
  layout->addWidget(new QLabel(QStringLiteral("Deseja continuar com a emissão dos boletos?"), this));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  auto* continuar = new QPushButton(QStringLiteral("Continuar"), this);
  continuar->setObjectName(QStringLiteral("btnContinuar"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addWidget(continuar);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  connect(continuar, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(720, 360);
}

// Both early returns mean "go on" without opening a window; the empty list is tested first, so no
// lookup is made for it.
bool TExibeAvisoClientesEmAtraso::execute(const std::vector<std::int64_t>& pCodigoClientes) {
  if (pCodigoClientes.empty()) return true;
  const auto atrasados = TVerificaClientesEmAtraso::Buscar(pCodigoClientes);
  if (atrasados.empty()) return true;
  TFormClientesEmAtraso janela(atrasados);
  return janela.exec() == QDialog::Accepted;
}

}  // namespace qv::finance::boletos
