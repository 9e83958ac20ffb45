#pragma once
// TForm_Splash: the borderless window shown while the program opens, with the start-up animation,
// the progress bar the opening writes to and the maker's links.

#include <QStringList>
#include <QWidget>

#include "app/abertura/Progresso.h"

class QLabel;
class QMovie;
class QProgressBar;

namespace qv::app {

class TForm_Splash : public QWidget, public IProgressoAbertura {
  Q_OBJECT

 public:
  explicit TForm_Splash(QWidget* parent = nullptr);
  ~TForm_Splash() override;

  QProgressBar* ProgressBar() const { return progressBar_; }
  // Every text the bar showed, in order.
  const QStringList& TextosExibidos() const { return textos_; }

  // IProgressoAbertura
  int Posicao() const override;
  void SetPosicao(int posicao) override;
  void SetTexto(const std::string& texto) override;
  void Repinta() override;
  void MostraErro(const std::string& texto) override;

 private:
  QLabel* CriaLink(const char* nome, const QString& chave, QWidget* pai);
  void AplicaCores(const QString& texto, const QString& fundo);

  QLabel* gif_ = nullptr;
  QMovie* movie_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QStringList textos_;
};

}  // namespace qv::app
