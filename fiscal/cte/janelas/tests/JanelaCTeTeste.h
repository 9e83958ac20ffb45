#pragma once
// What the CT-e window tests do as a user does: type into an editor and leave it, choose in a list,
// click a button; the numbering dialog as the user confirms it; a customer's NF-e as its XML file.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>

namespace qv::cte::teste {

// Types into the editor `nome` of `janela`, then leaves it (Enter first when asked).
inline void Digita(QWidget& janela, const char* nome, const QString& texto, bool enter = false) {
  auto* e = janela.findChild<QLineEdit*>(QString::fromLatin1(nome));
  ASSERT_NE(e, nullptr) << nome;
  e->setText(texto);
  Q_EMIT e->textEdited(texto);
  if (enter) Q_EMIT e->returnPressed();
  Q_EMIT e->editingFinished();
}

// Clicks into the editor `nome` of `janela`, on the page that holds it, and types `teclas` key by key
// on the keyboard, as a user does (over a text box's whole text).
inline void DigitaTeclas(QWidget& janela, const char* nome, const QString& teclas) {
  auto* w = janela.findChild<QWidget*>(QString::fromLatin1(nome));
  ASSERT_NE(w, nullptr) << nome;
  for (QWidget *filho = w, *pai = w->parentWidget(); pai && !filho->isWindow(); filho = pai, pai = pai->parentWidget())
    if (auto* pilha = qobject_cast<QStackedWidget*>(pai)) pilha->setCurrentWidget(filho);
  if (!janela.isVisible()) janela.show();
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  QWidget* alvo = w->findChild<QLineEdit*>();
  if (!alvo) alvo = w;
  QTest::mouseClick(alvo, Qt::LeftButton, {}, QPoint(4, alvo->height() / 2));
  // A text box's old text is selected first, as the user does to type over it.
  if (qobject_cast<QLineEdit*>(w)) QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), teclas);
}

// The window of type T the program shows now (a modal editor opened by an action); null when none.
template <class T>
T* JanelaVisivel() {
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* f = dynamic_cast<T*>(w); f && f->isVisible()) return f;
  return nullptr;
}

// Chooses the first entry of the list `nome` that starts with `texto`.
inline void Escolhe(QWidget& janela, const char* nome, const QString& texto) {
  auto* c = janela.findChild<QComboBox*>(QString::fromLatin1(nome));
  ASSERT_NE(c, nullptr) << nome;
  const int i = c->findText(texto, Qt::MatchStartsWith);
  ASSERT_GE(i, 0) << nome << " " << texto.toStdString();
  c->setCurrentIndex(i);
  Q_EMIT c->activated(i);
}

inline void Clica(QWidget& janela, const char* nome) {
  auto* b = janela.findChild<QPushButton*>(QString::fromLatin1(nome));
  ASSERT_NE(b, nullptr) << nome;
  b->click();
}

// The dialog that confirms where a company's CT-e numbering starts, as the user fills it: series 1,
// number 1; the kind it was opened for is kept.
class NumeroSerieConfirmado : public QDialog {
 public:
  using QDialog::QDialog;
  static inline int tipoPedido = -1;
  int exec() override {
    tipoPedido = property("Tipo").toInt();
    setProperty("Serie", 1);
    setProperty("Numero", 1);
    setProperty("CancelaOperacao", false);
    return Accepted;
  }
};

// An NF-e of the sender `emitente` to a recipient of São Paulo as its XML file: one item of
// `quantidade` `unidade` of `produto` worth `valor`, in one volume of 12,5 kg.
inline std::string XmlNFe(const std::string& chave, int numero, const std::string& emitente, const char* produto,
                          const char* unidade, const char* quantidade, const char* valor) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><cUF>32</cUF><nNF>" + std::to_string(numero) +
         "</nNF><serie>1</serie><mod>55</mod><dhEmi>2026-12-30T10:00:00-03:00</dhEmi>"
         "<dhSaiEnt>2026-12-31T10:00:00-03:00</dhSaiEnt></ide><emit><CNPJ>" + emitente +
         "</CNPJ><xNome>Madeireira Norte Ltda</xNome><xFant>Madeireira Norte</xFant><enderEmit><xLgr>Rua Um</xLgr>"
         "<nro>S/N</nro><xBairro>Centro</xBairro><cMun>3205309</cMun><xMun>Vitoria</xMun><UF>ES</UF><CEP>1310100</CEP>"
         "<cPais>1058</cPais><xPais>Brasil</xPais><fone>027999887766</fone></enderEmit><IE>123456</IE></emit>"
         "<dest><CNPJ>11444777000161</CNPJ><xNome>MOVEIS DO SUL SA</xNome><enderDest><xLgr>Rua Dois</xLgr><nro>5</nro>"
         "<xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF><CEP>1001000</CEP>"
         "</enderDest><IE>110042490114</IE></dest><det nItem=\"1\"><prod><cProd>1</cProd><xProd>" +
         produto + "</xProd><uCom>" + unidade + "</uCom><qCom>" + quantidade + "</qCom><vProd>" + valor +
         "</vProd></prod></det><total><ICMSTot><vProd>" + valor + "</vProd><vNF>" + valor +
         "</vNF></ICMSTot></total><transp><modFrete>0</modFrete><vol><qVol>1</qVol><pesoB>12.500</pesoB></vol>"
         "</transp></infNFe></NFe>";
}

}  // namespace qv::cte::teste
