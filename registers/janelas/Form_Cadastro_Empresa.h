#pragma once
// TForm_Cadastro_Empresa ("Cadastro Empresa"): the companies of the logged network, of which only
// the logged one may be changed: identification, address, tax regime, the kinds of business that
// switch parts of the main window on, the logo in cloud storage, the CNAE activities, the
// accountant with the accounting-integration key and, for the Simples Nacional, the regime of the IBS
// and the CBS by period. Saving the logged company refreshes the session
// and the main window at once.

#include <QString>

#include <cstdint>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/DataSet.h"

class QLabel;
namespace qv::core::gui {
class DataSetTableModel;
}  // namespace qv::core::gui
class QLineEdit;
class QTabWidget;
class QWidget;

namespace qv::registers {

class TForm_Cadastro_Empresa : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Empresa(QWidget* parent = nullptr);
  ~TForm_Cadastro_Empresa() override;

  bool DepoisDeDeEditar() override;
  bool AntesDePesquisar() override;
  void AlteraItem() override;
  void Gravar() override;
  void CancelaEdicao() override;

  // The CNAE typed in the code editor goes to the list ("Gravar" of the CNAE group).
  void AdicionaCnae();
  // The CNAE of the typed code (Enter), or the look-up when it is unknown.
  void BuscaCnae(bool pelaJanela);
  // Leaving "R.Estadual": zeros to 25 digits. Leaving "TAF": zeros to 12 digits; longer is refused.
  void SaiRegistroEstadual();
  bool SaiTAF();
  // The chosen picture file as the company's logo: checked, uploaded and stored on success.
  void EnviaLogo(const QString& arquivo);
  // Fills the address from the postal-code service (company or accountant).
  void BuscaEnderecoCEP(bool contador);
  // The municipality of the typed code, or the look-up (company or accountant).
  void SelecionaMunicipio(bool contador, bool pelaJanela);
  // Shows or hides the integration key's editor as "Utiliza sistema domínio" says; unticked empties
  // both keys.
  void AtualizaDominio();

  qv::data::DataSet cdsCnae;
  qv::data::DataSet cdsContador;
  qv::data::DataSet cdsAtividade;
  qv::data::DataSet cdsTributacao;
  qv::data::DataSet cdsRegime;
  // A Simples Nacional company's regime of the IBS and the CBS by period (page "IBS/CBS") and the list
  // its combo offers.
  qv::data::DataSet cdsRegimeIbsCbs;
  qv::data::DataSet cdsRegimesIbsCbs;
  // A new period on the page, from the first day after the last one's end; the chosen one out.
  void IncluiRegimeIbsCbs();
  void ExcluiRegimeIbsCbs();
  QLabel* Logo() const { return logo_; }
  QTabWidget* Paginas() const { return paginas_; }

  static inline const char* const kMsgOutraEmpresa =
      "Só é permitido alterar dados da empresa logada, não é permitido alterar dados de outra empresa, apenas consultar!";
  static inline const char* const kMsgCnaeCadastrado = "Cnae já Cadastrado";
  static inline const char* const kMsgTaf = "TAF deve ter no máximo 12 dígitos";

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  class Observador;
  void CarregaLogo();
  void AtualizaAtividade();
  // The page "IBS/CBS" (Form_Cadastro_Empresa.ibscbs.cpp), shown to the Simples Nacional's regimes.
  void CriaPaginaIbsCbs();
  void AtualizaPaginaIbsCbs();
  // Session and main window after the logged company was saved.
  void AtualizaSessao();
  // An accountant row with every field the accountant needs (no row at all is no accountant).
  std::string ContadorFaltando();
  std::int64_t CodigoEmpresa() const;

  std::unique_ptr<Observador> observador_;
  QTabWidget* paginas_ = nullptr;
  QWidget* paginaContador_ = nullptr;
  QWidget* paginaIbsCbs_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloRegimeIbsCbs_;
  QLabel* logo_ = nullptr;
  QLineEdit* edtCnae_ = nullptr;
  QLineEdit* edtCnaeDescricao_ = nullptr;
  QLineEdit* edtRegistroEstadual_ = nullptr;
  QLineEdit* edtTaf_ = nullptr;
  QWidget* atividade_ = nullptr;
  QWidget* rotuloAtividade_ = nullptr;
  QWidget* chaveDominio_ = nullptr;
  QWidget* rotuloChaveDominio_ = nullptr;
  int tipoImpostoAberto_ = -1;
};

}  // namespace qv::registers
