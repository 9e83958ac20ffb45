#pragma once
// TForm_Cadastro_Usuario ("Cadastro de Usuário"): the users of the logged company, the employee
// each stands for and their grants as a tree of modules, windows and actions. The user row and its
// grants are stored in one batch; a password typed here goes to the server after that batch, with
// the logged user's own password, and is never read back.

#include <cstdint>
#include <memory>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/DataSet.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace qv::app {

// Registers the windows of the session's own registers (users, company configuration) by name.
void RegistraJanelasSistema();

class TForm_Cadastro_Usuario : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Usuario(QWidget* parent = nullptr);
  ~TForm_Cadastro_Usuario() override;

  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  bool AntesDePesquisar() override;
  bool AntesDeComitar() override;
  void DepoisDeComitar() override;
  void CancelaEdicao() override;
  void Incluir() override;
  void Gravar() override;

  // Whether a user of the logged company has this login (another than the one being edited).
  bool LoginCadastrado(const std::string& login) const;
  // Shows the availability label for the login editor's text (hidden when it is empty).
  void VerificaLogin();
  // Links the employee whose code is typed (Enter), or clears the link when the code is empty;
  // an unknown code opens the look-up.
  void BuscaFuncionario();
  // Opens the look-up on employees (the button beside the code).
  void PesquisaFuncionario();
  // Links the employee of `codigo` (the person key), or clears the link when 0; warns and clears
  // when the employee already stands for another user.
  void VinculaFuncionario(std::int64_t codigo);
  // The "Pedidos de Adesão" button: lists the companies asking to join the session's network and
  // accepts the one picked, after a confirmation.
  void PedidosAdesao();

  qv::data::DataSet cdsPermissao;
  qv::data::DataSet cdsSimNao;
  QTreeWidget* Arvore() const { return arvore_; }

  static inline const char* const kMsgFuncionario = "Informe o código do funcionário para continuar!";
  static inline const char* const kMsgLoginCadastrado = "Login já cadastrado para essa unidade.";

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  void RecarregaPermissoes();
  // Checks and prepares the save; false stops it (the message is shown).
  bool PreparaGravacao();
  // Asks the logged user's password when a password was typed; false when cancelled.
  bool PedeSenhaLogado();
  // Sends the typed passwords after the batch; a failure is shown and the editors keep nothing.
  void GravaSenhas(const std::string& login);
  void LimpaSenhas();
  void LimpaFuncionario();
  std::int64_t UsuarioEditado() const;

  std::string senhaLogado_;
  QLineEdit* edtLogin_ = nullptr;
  QLineEdit* edtNome_ = nullptr;
  QLineEdit* edtSenha_ = nullptr;
  QLineEdit* edtSenhaCancelamento_ = nullptr;
  QLineEdit* edtCodFuncionario_ = nullptr;
  QLineEdit* edtEmail_ = nullptr;
  QPushButton* btnVisualizar_ = nullptr;
  QLabel* lblDisponivel_ = nullptr;
  QTreeWidget* arvore_ = nullptr;
};

}  // namespace qv::app
