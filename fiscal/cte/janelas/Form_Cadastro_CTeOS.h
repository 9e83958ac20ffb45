#pragma once
// "Emissão CT-e OS": the company's CT-e OS (passengers, valuables, excess baggage) of the configured
// environment, listed with their kind and status in words and colour; one entered or changed on
// the data tabs (taker, vehicle, places and route states, values and taxes, insurance) and saved
// with its value components and route; sent, printed, mailed (one or several), cancelled and
// corrected from the list through the CT-e OS driver.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QColor>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace qv::core::gui {
class DataSetTableModel;
}
namespace qv::ui {
class RibbonGroup;
}

namespace qv::cte {

class TCTeOS;

class TForm_Cadastro_CTeOS : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_CTeOS(QWidget* parent = nullptr);
  ~TForm_Cadastro_CTeOS() override;

  // ---- the document being entered or changed ----
  void InsereItem() override;
  void AlteraItem() override;
  bool Excluir() override;
  void Editando() override;
  bool DepoisDeDeEditar() override;
  void Inserindo() override;
  // By the selected row's status: an authorised, cancelled or annulled document is only viewed.
  bool ValidaStatus() override;
  // The number follows the series typed, unless the first numbering or a substitution fixed it.
  void Incluir() override;
  void Gravar() override;
  void AposPesquisar() override;
  void cxPageControl1Change() override;

  void SetComplementacao(bool valor) { FComplementacao = valor; }
  void SetSubstituicao(bool valor) { FSubstituicao = valor; }
  // Voids the number through the driver (with 0 the driver asks series, range and reason).
  bool InutilizarNumeracao(int numero, int serie);

  void CalculaValorTotal();
  void CalculaICMS();
  void CalculaPis();
  void CalculaCofins();
  void CalculaPisCofins();
  // The IBS and the CBS of the document's day into the data row, from the server's tables (IbsCbsCTe.h).
  void CalculaIbsCbs();
  void CalculaINSS();
  void CalculaValorTributos();
  void AplicaCST();
  void ConfiguraCampos();
  // The value component being typed: both editors filled (and the value not zero), else marked.
  bool ValidaValores();
  // "Gravar" and "Excluir" of the value components; "Adicionar" and "excluir" of the route.
  void GravaValor();
  // The component typed on the values panel, as the save takes it; false (told) when it has no description.
  bool GravaValorDigitado();
  void ExcluiValor();
  void AdicionaPercurso();
  void ExcluiPercurso();
  // Look-ups by the typed value; `pBotao` opens the picker at once.
  void PesquisaLocalColeta(const std::string& pValor, bool pBotao);
  void PesquisaLocalEntrega(const std::string& pValor, bool pBotao);
  void PesquisaTomador(const std::string& pValor, bool pBotao);
  void PesquisaVeiculo(const std::string& pValor, bool pBotao);

  // ---- actions on the document selected in the list ----
  void EnviarCTeOS();
  void GerarValidar();
  void Imprimir();
  // The DACTE OS PDF (a cancelled document's: its event) in the driver's PDF folder; the file.
  std::string SalvarPDF();
  void EnviarEmailCTeOS();
  // The several-document mail: the mark column and the mail bar instead of the other bars.
  void ModoEnvioEmail(bool ativo);
  bool EmModoEnvioEmail() const { return modoEmail_; }
  bool EnviarEmailVariosXml();
  void MarcaTodos(bool marcar);
  // The Space key on the list: the current row's mark toggled (an authorised row only takes "S")
  // and the next row current.
  void MarcaDesmarca();
  void CancelarCTeOS();
  bool ValidaCartaCorrecao();
  void AbreCartaCorrecao();
  void VerificarStatusServico();
  void VerificarStatusCTeOS();

  // What tests look at.
  QColor CorDaCelula(int linha, const char* campo) const;
  qv::ui::RibbonGroup* BarraAcoes() const { return barraAcoes_; }
  qv::ui::RibbonGroup* BarraEmail() const { return barraEmail_; }

  qv::data::DataSet cdsValores, cdsPercurso, cdsInfoContribuinte;
  bool FComplementacao = false;
  bool FSubstituicao = false;

 protected:
  void FormShow() override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  void CriaDataSets();
  void CarregaTabelas();
  void MontaDados();
  void MontaValores(QWidget* aba);
  void MontaSeguro(QWidget* aba);
  void MontaAcoes();
  void RenumeraPelaSerie();
  void PesquisaLocal(bool coleta, const std::string& pValor, bool pBotao);
  void MostraCfop();
  std::int64_t CodigoLinha() const;
  std::string StatusLinha() const;
  std::unique_ptr<TCTeOS> LeCTeOS() const;
  void PesquisaEPosiciona(std::int64_t codigo);
  bool EmpresaSimples() const { return tipoImposto_ == 3; }

  qv::data::DataSet cdsTipoServico_, cdsTipoFretamento_, cdsResponsavelSeguro_, cdsFinalidade_, cdsCst_,
      cdsCstOrigem_, cdsCstPis_, cdsCstCofins_, cdsCfop_, cdsMunicipio_, cdsEstado_, cdsClassTrib_;
  std::vector<std::unique_ptr<qv::core::gui::DataSetTableModel>> modelos_;
  QLineEdit* edSerie_ = nullptr;
  QLineEdit* edValorNome_ = nullptr;
  QLineEdit* edValorValor_ = nullptr;
  QComboBox* cbUF_ = nullptr;
  QLabel* infoCfop_ = nullptr;
  QGroupBox* grupoPisCofins_ = nullptr;
  QGroupBox* grupoSeguro_ = nullptr;
  QGroupBox* grupoAnulacao_ = nullptr;
  QGroupBox* grupoSubstituicao_ = nullptr;
  QWidget* abaSubstituto_ = nullptr;
  QLabel* rotuloBase_ = nullptr;
  QLabel* rotuloValorIcms_ = nullptr;
  qv::ui::RibbonGroup* barraAcoes_ = nullptr;
  qv::ui::RibbonGroup* barraEmail_ = nullptr;
  bool modoEmail_ = false;
  bool bcEditavel_ = true;
  int tipoImposto_ = 0;
};

}  // namespace qv::cte
