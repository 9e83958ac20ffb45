#pragma once
// TForm_cadastro_SpedFiscal: "Sped Fiscal", where the month's EFD ICMS/IPI is asked of the application
// server. "Parametros" holds month, year, purpose, the inventory of block H with its reason and the
// credit balance carried into the month (edited by hand when the history lacks it); "Configurações"
// holds the company's SPED options, stored as the configuration row's SPEDFISCAL JSON with numbers,
// and the E111 adjustment codes typed or picked from the cached adjustment table.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace qv::arquivosfiscais {

class TListaFechamentos;

// Told when the user asks for register 1300.
inline constexpr const char* kSem1300 =
    "O programa não guarda as medições dos tanques e bombas de combustível que o registro 1300 pede: o SPED Fiscal "
    "sai sem ele.";

// Asked on "Gerar" while neither the company's SPED options nor the program's table of its state hold
// the revenue code for E116: no window edits the code, so the user is sent where it can be given, the
// authority's validator, where the file's registers are edited before it is sent.
inline constexpr const char* kSemCodigoReceita =
    "O código de receita do ICMS a recolher (campo COD_REC do registro E116) do estado da empresa não está na "
    "tabela do programa.\r\nSe houver ICMS a recolher no mês, o arquivo sairá com esse campo em branco: informe o "
    "código de receita no registro E116 pelo Programa Validador e Assinador (PVA) do SPED Fiscal antes de "
    "transmitir o arquivo, ou ele será recusado.\r\nDeseja gerar o Sped assim mesmo?";

// Refused on "Gerar" while the company has no accountant: register 0100 is owed by every file, and the
// user is sent to the window where the accountant is typed before any question is asked.
inline constexpr const char* kSemContador =
    "O SPED Fiscal precisa do contador da empresa (registro 0100), e a empresa não tem contador cadastrado.\r\n"
    "Cadastre-o em Utilitários › Configurações › Empresa, aba \"Dados do Contador\", e gere o arquivo depois.";

class TForm_cadastro_SpedFiscal : public QDialog {
  Q_OBJECT
 public:
  // `hoje` decides the default period (the month before it) and the late-month question.
  explicit TForm_cadastro_SpedFiscal(QWidget* parent = nullptr, qv::data::Date hoje = qv::data::Date::Hoje());
  ~TForm_cadastro_SpedFiscal() override;

  int Mes() const;
  int Ano() const;
  int Finalidade() const;           // 1 "Normal", 2 "Substituto"
  std::int64_t Inventario() const;  // the closing when "Registro H - Inventário" is checked, else 0
  int MotivoInventario() const;     // 1 to 5
  bool RegistroH() const;

  void cxButton1Click();  // "Gerar"
  void cxButton3Click();  // balance "Editar"
  void cxButton4Click();  // balance "Salvar"
  void cxButton5Click();  // balance "Cancelar"
  void cxButton8Click();  // options "Editar"
  void cxButton6Click();  // options "Salvar"
  void cxButton7Click();  // options "Cancelar"

  // The search over the adjustment codes; answers the code chosen, or empty when cancelled. Tests
  // put a stand-in here.
  std::function<std::string()> PesquisaAjuste;

  qv::data::DataSet cdsSped;
  qv::data::DataSet cdsConfiguracoes;
  qv::data::DataSet cdscomboajuste;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void FormCreate();
  void MesMudou();
  void RegistroHMudou(bool marcado);
  bool MesDeInventario(int mes) const;
  void MostraHistorico();
  void EditandoSaldo(bool editando);
  void EditandoOpcoes(bool editando);
  void OpcoesParaTela();
  void TelaParaOpcoes();
  void HabilitaE111();
  void AjusteDigitado(QLineEdit* editor);
  void AjustePesquisado(QLineEdit* editor);
  // Why an adjustment code typed in an editor cannot be saved ("" when it can), naming the editor.
  std::string RecusaCodigoAjuste(const QLineEdit& editor);

  qv::data::Date hoje_;
  QTabWidget* cxPageControl1 = nullptr;
  QComboBox* cbMes = nullptr;
  QSpinBox* sedAno = nullptr;
  QButtonGroup* cxRadioGroup1 = nullptr;
  QGroupBox* ckRegistroH = nullptr;
  QComboBox* lcbFechamentoEstoque = nullptr;
  QButtonGroup* rgMotivoinventario = nullptr;
  QGroupBox* periodo_ = nullptr;
  QGroupBox* finalidade_ = nullptr;
  QPushButton* cxButton1 = nullptr;
  QPushButton* cxButton2 = nullptr;
  QLineEdit* edDataSped = nullptr;
  QLineEdit* edDataGeracao = nullptr;
  QLineEdit* edMaquina = nullptr;
  QLineEdit* edUsuario = nullptr;
  QDoubleSpinBox* edSaldo = nullptr;
  QPushButton* cxButton3 = nullptr;
  QPushButton* cxButton4 = nullptr;
  QPushButton* cxButton5 = nullptr;
  QToolButton* btAnterior = nullptr;
  QToolButton* btProximo = nullptr;
  QGroupBox* opcoes_ = nullptr;
  QCheckBox* ckB = nullptr;
  QCheckBox* ckK = nullptr;
  QCheckBox* ck1400 = nullptr;
  QCheckBox* ck1600 = nullptr;
  QCheckBox* ck1700 = nullptr;
  QCheckBox* ckApuracao = nullptr;
  QCheckBox* ckTrimestral = nullptr;
  QCheckBox* ck1300 = nullptr;
  QCheckBox* ckgeraestornoicmsse111 = nullptr;
  QLineEdit* dbajuste = nullptr;
  QLineEdit* dbequilibrio = nullptr;
  QLineEdit* dbestorno = nullptr;
  QDoubleSpinBox* edPercentualEstorno = nullptr;
  QDoubleSpinBox* edPercentualEquilibrio = nullptr;
  QPushButton* cxButton8 = nullptr;
  QPushButton* cxButton6 = nullptr;
  QPushButton* cxButton7 = nullptr;
  std::unique_ptr<TListaFechamentos> fechamentos_;
  bool saldoNovo_ = false;
};

}  // namespace qv::arquivosfiscais
