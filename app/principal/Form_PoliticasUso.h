#pragma once
// TForm_PoliticasUso: shows the published usage policy and records its acceptance on the logged
// user. Outside read-only mode, closing without accepting ends the program.

#include <QDialog>

#include <string>

class QPushButton;
class QTextBrowser;

namespace qv::app {

class TForm_PoliticasUso : public QDialog {
  Q_OBJECT
 public:
  TForm_PoliticasUso(QWidget* owner, bool somenteLeitura);

  // The policy address ([Politica] Url of Conf/Sistema.ini; empty: no policy is published) and the
  // longest wait for it ([Politica] TempoLimite, seconds, default 20).
  static std::string UrlPolitica();
  static int TempoLimite();
  // The logged user has not accepted the current policy.
  static bool Necessaria();

  bool Lido() const { return FLido; }
  // Closing before accepting asked the question and the user said Yes: the program must end.
  bool EncerraAplicacao() const { return FEncerra; }

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void Carrega();
  void VerificaRolagem();
  void Aceita();
  void Mostra(bool carregou, const QString& html);

  bool FSomenteLeitura;
  bool FLido = false;
  bool FEncerra = false;
  bool FCarregado = false;
  bool FDocumento = false;
  QTextBrowser* wbPolitica;
  QPushButton* btnAceito;
  QPushButton* btnFechar;
};

}  // namespace qv::app
