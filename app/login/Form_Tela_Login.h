#pragma once
// TForm_Tela_Login: the modal login window. The user picks the company, then logs in; OK means the
// session holds the logged user and company.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;

namespace qv::data {
class DataSet;
}

namespace qv::app {

class TForm_Tela_Login : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Tela_Login(QWidget* owner = nullptr);
  ~TForm_Tela_Login() override;

  bool TrocaUsuario = false;
  bool CadastrandoViaConversor = false;
  // The login succeeded, so closing is normal.
  bool cClose() const { return FcClose; }
  // Closed at start-up without logging in: the program must end.
  bool EncerraAplicacao() const { return FEncerra; }

  // The progress callback of the controllers; safe to call from a worker thread.
  void IncProgress(const std::string& texto, bool timer);

  qv::data::DataSet& cdsLogin();
  // The registration row of the company found or to be registered.
  const qv::data::DataSet& cdsCadastroEmpresa() const;

  // Asked when the CNPJ typed on the registration page is the maker's own.
  static inline const char* const kPerguntaEmpresaTeste =
      "Este é o CNPJ da própria empresa fornecedora. Deseja usar a empresa de teste?";
  // The arc end of the wait page's gauge, in degrees.
  int ArcoGauge() const { return FArco; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The registration page's boxes whose text becomes a mapped column (class, property).
  struct CaixaComColuna {
    QLineEdit* caixa;
    const char* classe;
    const char* propriedade;
  };
  std::vector<CaixaComColuna> CaixasComColuna() const;
  void CarregaEmpresas();
  void MostraEmpresa();
  void MostraLogin();
  void PreencheCartoes();
  void AplicaFiltro(const QString& texto);
  void EscolheEmpresa();
  void Entrar();
  void IncProgressGui(const QString& texto, bool timer);
  void MostraRecupera(QWidget* pagina);
  void AvancarRecupera();
  void VoltarRecupera();
  void MostraCadastro();
  void PesquisarEmpresa();
  void AtualizaAdicionar();
  // Names longer than their columns and customer-register values left out, under the name boxes.
  void AtualizaAvisoCadastro();
  void Adicionar();

  std::unique_ptr<qv::data::DataSet> FcdsLogin;
  bool FcClose = false;
  bool FEncerra = false;
  bool FAberto = false;
  int FArco = 269;
  // The recovery in progress: the user page's text and the code the server accepted. The code is
  // checked by the server; it is kept only to go with the new password.
  std::string FUsuarioRecupera;
  std::string FCodigoLiberacao;

  QStackedWidget* pgPrincipal;
  QWidget* tabEmpresa;
  QWidget* tabLogin;
  QWidget* tabEmpresaCadastro;
  QWidget* tabEspera;
  QWidget* tabRecuperaSenha;
  QListWidget* lstEmpresas;
  QLineEdit* edtFiltro;
  QPushButton* btnProximo;
  QLabel* lblErroEmpresa;
  QLabel* lnkIncluirEmpresa;
  QLineEdit* edtUsuario;
  QLineEdit* edtSenha;
  QPushButton* btnEntrar;
  QPushButton* btnVoltar;
  QLabel* lnkEsqueciSenha;
  QLabel* lnkIncluirEmpresaLogin;
  QLabel* lblErroLogin;
  QLabel* lblProgresso;
  QStackedWidget* pgRecupera;
  QWidget* tabRecUsuario;
  QWidget* tabRecCodigo;
  QWidget* tabRecSenha;
  QLineEdit* edtRecUsuario;
  QLabel* lblErroRecUsuario;
  QLabel* lblDestino;
  QLineEdit* edtCodigo;
  QLabel* lblCodigoInvalido;
  QLineEdit* edtNovaSenha;
  QLineEdit* edtConfirmaSenha;
  QLabel* lblSenhasDiferentes;
  QPushButton* btnAvancar;
  QPushButton* btnVoltarRecupera;
  QTimer* tmrGauge;
  // The registration page: the company found or to be registered, and its network.
  std::unique_ptr<qv::data::DataSet> FcdsCadastroEmpresa;
  std::unique_ptr<qv::data::DataSet> FcdsCadastroRede;
  // The name boxes hold a customer's names from the maker's register.
  bool FNomesDoCadastro = false;
  // Values of the customer register the company could not keep whole ("Bairro (70 caracteres; ...)").
  std::vector<std::string> FDeixadosDoCadastro;
  QLabel* lblAvisoCadastro = nullptr;
  QRadioButton* rbCNPJ;
  QRadioButton* rbCPF;
  QLineEdit* edtCNPJ;
  QLineEdit* edtCPF;
  QLineEdit* edtInscricaoRural;
  QGroupBox* grpRede;
  QLineEdit* edtNomeRede;
  QGroupBox* grpUsuario;
  QLineEdit* edtRazao;
  QLineEdit* edtFantasia;
  QLineEdit* edtUF;
  QLineEdit* edtNome;
  QLineEdit* edtLogin;
  QLineEdit* edtSenhaCadastro;
  QPushButton* btnAdicionar;
  QPushButton* btnVoltarCadastro;
};

}  // namespace qv::app
