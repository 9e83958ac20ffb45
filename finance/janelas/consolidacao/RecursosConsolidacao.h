#pragma once
// The reconciliation windows' pictures, PNG images of the program's own resources found by name
// without regard to case ("LIMPAR1" and "limpar1" are one picture). Buttons show the picture whose
// name ends in 1 at rest and the one ending in 2 under the pointer.

#include <QString>

#include <functional>

class QAbstractButton;
class QPixmap;
class QWidget;

namespace qv::finance {

class TConsolidacaoBancariaResources {
 public:
  // The picture of that name; a name the program does not hold raises AppError
  // "Recurso "<nome>" não encontrado." and the button keeps the picture it had.
  static QPixmap Imagem(const QString& nome);
  static void ImageResource(const QString& aRedource, QAbstractButton* aImage);
  static void CarregaAdicionar(QAbstractButton* aImage, bool aSelecionado);
  static void CarregaSelecionar(QAbstractButton* aImage, bool aSelecionado);
  static void CarregaCheckBox(QAbstractButton* aImage, bool aMarcado, bool aSelecionado);
  static void CarregaCheckBoxAdicionar(QAbstractButton* aImage);
  static void CarregaCheckBoxInativo(QAbstractButton* aImage);
};

// A flat button drawn by the pictures `nome`1 and `nome`2 at their own size, with `texto` for
// screen readers and tooltips.
QAbstractButton* BotaoImagem(const char* objectName, const QString& nome, const QString& texto, QWidget* pai);
// Calls `sobre(true)` when the pointer enters the button and `sobre(false)` when it leaves.
void AoPassarPonteiro(QAbstractButton* botao, std::function<void(bool)> sobre);

}  // namespace qv::finance
