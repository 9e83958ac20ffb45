/*
 * Offers four CFOPs as radio buttons and turns the choice into a register key. The button ids 0 to
 * 3 tie it together: they follow the order of the captions, and Valor uses the checked id as an
 * index into kValores, so both lists must keep the same order.
 */
#include "fiscal/nfe/janelas/Form_Input_NFECFOP.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv::nfe {

TForm_Input_NFECFOP::TForm_Input_NFECFOP(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_NFECFOP"));
  setWindowTitle(QStringLiteral("Selecione o CFOP"));
  // No title-bar buttons: the dialog ends only by confirming.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  auto* v = new QVBoxLayout(this);
  lblCFOP_ = new QLabel;
  lblCFOP_->setObjectName(QStringLiteral("lblCFOP"));
  lblCFOP_->setWordWrap(true);
  v->addWidget(lblCFOP_);
  auto* grupo = new QGroupBox(QStringLiteral("CFOP's"));
  grupo->setObjectName(QStringLiteral("rgCFOP"));
  auto* g = new QVBoxLayout(grupo);
  rgCFOP_ = new QButtonGroup(this);
  static const char* const legendas[] = {
      "X.101 - Classificam-se neste código as vendas de produtos industrializados no estabelecimento.",
      "X.102 - Classificam-se neste código as vendas de mercadorias adquiridas ou recebidas de terceiros que não "
      "tenham sido industrializado.",
      "X.401 - Venda de produção do estabelecimento em operação com produto sujeito ao regime de substituição "
      "tributária.",
      "X.403 - Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de "
      "substituição tributária."};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(legendas[i]));
    r->setObjectName(QStringLiteral("rgCFOP%1").arg(i));
    rgCFOP_->addButton(r, i);
    g->addWidget(r);
  }
  // One item is checked from the start, so confirming at once still yields a key.
  rgCFOP_->button(0)->setChecked(true);
  v->addWidget(grupo);
  auto* confirmar = new QPushButton(QStringLiteral("Confirmar"));
  confirmar->setObjectName(QStringLiteral("btConfirmar"));
  connect(confirmar, &QPushButton::clicked, this, [this] { btConfirmarClick(); });
  v->addWidget(confirmar, 0, Qt::AlignRight);
  resize(760, 280);
}

QString TForm_Input_NFECFOP::Texto() const { return lblCFOP_->text(); }
void TForm_Input_NFECFOP::SetTexto(const QString& t) { lblCFOP_->setText(t); }
int TForm_Input_NFECFOP::ItemIndex() const { return rgCFOP_->checkedId(); }
// An index with no button, such as 7, leaves the current choice as it was.
void TForm_Input_NFECFOP::SetItemIndex(int i) {
  if (auto* b = rgCFOP_->button(i)) b->setChecked(true);
}
// Item 2, the X.401 caption, gives kValores[2], the key kCfopVendaProducaoComST. With nothing
// checked the id is -1 and the result is 0, so the array is not read out of range.
int TForm_Input_NFECFOP::Valor() const {
  const int i = ItemIndex();
  return i >= 0 && i < 4 ? kValores[i] : 0;
}
void TForm_Input_NFECFOP::btConfirmarClick() { accept(); }

}  // namespace qv::nfe
