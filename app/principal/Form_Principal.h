#pragma once
// TForm_Principal: the ribbon main window. Its creation runs the login; its ribbon is built from
// the commands table and shows only what suits the logged company's kinds.

#include "platform/ui/Ribbon.h"

#include <functional>
#include <map>

class QLabel;
class QToolButton;

namespace qv::reports {
class TForm_Base_Relatorio;
}

namespace qv::app {

struct TComandoPrincipal;
class TForm_Atualizacao;

class TForm_Principal : public qv::ui::RibbonWindow {
  Q_OBJECT
 public:
  explicit TForm_Principal(QWidget* parent = nullptr);
  ~TForm_Principal() override;

  // Runs the first login (FormCreate). False when it was cancelled: the program ends.
  bool Inicia();
  bool Logado() const { return FLogado; }
  // The program must end (first login cancelled, or usage policy refused).
  bool EncerraAplicacao() const { return FEncerra; }

  void LiberaBloqueiosDeixados();
  bool ExibeLogin(bool pAbertura, bool pTrocaUsuario);
  void habilitaBotoes();
  void VerificaPoliticaUso();
  void VerificaCertificado();
  void rbbtnTrocarUsuarioClick();
  void CarregaLogoEmpresa();
  // Docks the report hub while "Relatório" is the active tab; hides it on any other.
  void dxRibbon1TabChanged();
  // Shows or hides the beta update dialog, made on the first click.
  void dxBarAtualizacaoClick();

  TForm_Atualizacao* Atualizacao() const { return FAtualizacao; }
  qv::reports::TForm_Base_Relatorio* Relatorios() const { return FRelatorios; }

  QLabel* PainelStatus(int i) const;
  QToolButton* Botao(const QString& objectName) const;
  // The button of a window class (nullptr when none).
  QToolButton* BotaoDaJanela(const char* janela) const;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void MontaRibbon();
  void MontaMenuAplicacao();
  void Executa(const TComandoPrincipal& c);

  bool FLogado = false;
  bool FEncerra = false;
  bool FMostrado = false;
  QLabel* FPaineis[3]{};
  QToolButton* dxBarAtualizacao = nullptr;
  QWidget* pnlBase = nullptr;
  TForm_Atualizacao* FAtualizacao = nullptr;
  qv::reports::TForm_Base_Relatorio* FRelatorios = nullptr;
  std::map<QToolButton*, int> FCategorias;
};

// What follows a good opening: the main window with its login, then the event loop. The exit code.
int ExecutaPrincipal();

}  // namespace qv::app
