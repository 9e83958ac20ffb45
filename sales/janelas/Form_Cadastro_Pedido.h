#pragma once
// TForm_Cadastro_Pedido: "Emissão de Pedido". The search tab lists the company's orders (number,
// recipient, issue dates, status, financial status, type); the data tab takes an order: recipient,
// seller, route, payment and order type, delivery address, the items entered one at a time in the
// item panel (code or grade, price from the list, the client's table or a promotion, the stock at
// the principal location less what the order holds), item and order discounts, ICMS-ST and totals.
// The arithmetic is the sales pricing module's; the window copies rows in and results out.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sales/PrecoPedido.h"
#include "sales/janelas/DadosDestinatario.h"
#include "sales/janelas/JanelaDocumentoVenda.h"

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QCheckBox;
class QColor;
class QComboBox;

namespace qv::core::gui {
class TButtonEdit;
class DbLookupCombo;
}

namespace qv::vendas {

// The colour of the search list's "Status" by progress status: 2 red, 3 teal, 4 green, 5 blue; any
// other keeps the grid's own.
QColor CorStatusAndamento(std::int64_t status);

class TPedido;

class TForm_Cadastro_Pedido : public TJanelaDocumentoVenda {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Pedido(QWidget* parent = nullptr);
  ~TForm_Cadastro_Pedido() override;

  // ---- the register steps ----
  bool Pesquisar() override;
  void Novo() override;
  void Editar() override;
  // "Clonar": a new order copied from the selected one (new number, dates now, open, nothing taken
  // or paid), left in the editing-new state; nothing is written until it is saved.
  void Clonar();
  // The single-recipient filter's look-up: by the code typed (a code nobody has opens the generic
  // look-up), or by the button (`porBotao`); an empty code clears it.
  void PesquisaDestinatarioUnico(bool porBotao);
  // The terminal filter's look-up, through the generic look-up window.
  void PesquisaPdvFiltro();
  void Incluir() override;
  void Gravar() override;
  bool Excluir() override;
  void CancelaEdicao() override;
  // An order opened that may not be changed stays open with "Salvar" disabled.
  bool ValidaStatus() override { return alteracaoPermitida_; }

  // ---- what other windows call to hand over a quotation or a consignment ----
  // Before the hand-over fills the window: true when no order is being typed in it, or the user
  // agrees to lose the one that is (it is then cancelled); false leaves it exactly as it was.
  bool DescartaDigitacao();
  // A new order for the recipient and the seller of those external codes, looked up as typed.
  void NovoPara(const qv::data::Variant& destinatarioExterno, const qv::data::Variant& vendedorExterno);
  void PreencheDadosIniciaisPedido();
  void Soma();
  void CalculaDescontoPedido();
  void PreencheDataSetTempQuantidadeItensAlteracao();
  bool IncluindoViaOrcamento = false;
  std::int64_t vCodigoOrcamento = 0;
  bool IncluindoViaConsignacao = false;
  std::int64_t vCodigoConsignacao = 0;
  // Set when the hand-over started: the source window opens again when this one closes unsaved.
  bool ReabreOrigem = false;

  // ---- header look-ups ----
  void PesquisaDestinatario();
  void PesquisaFuncionario();
  void PesquisaTransportador();
  void TrocaTipoPagamento();
  // The records of an order opened for editing, read again from its recipient and seller.
  void PreencheRecordDadosDestinatario(std::int64_t pessoa);
  void PreencheRecordDadosFuncionario(std::int64_t pessoa);
  TDadosDestinatario vDadosDestinatario;
  TDadosDestinatario vDadosFuncionario;  // its route stays empty
  // The hints of the recipient, the seller and the route.
  std::string HintDestinatario() const;
  std::string HintFuncionario() const;
  std::string HintRota() const;

  // ---- item panel ----
  void AlterarItem() override;
  void ExcluirItem() override;
  void SalvarItem() override;
  void PesquisaProduto() override;
  void ItemAlteradoNaGrade(int linha, const std::string& campo, const qv::data::Variant& anterior) override;
  // The running quantity of a product in the open order.
  double QuantidadeProdutoPedido(std::int64_t produto) const { return QuantidadeNoDocumento(produto); }
  QString TextoEstoque() const;
  // The rows of "Inf. Produto" for the looked-up product: (DESCRICAO, VALOR).
  std::vector<std::pair<std::string, std::string>> InfProduto() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // The order being typed lives in vPedido, not in the base's edited object.
  bool EdicaoPendente() const override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void EnderecoEntregaEscolhido(const qv::registers::TPessoaEndereco& endereco) override;

 private:
  void VerificaAntesDeGravar();
  void MontaFiltros();
  void MontaDados();
  void MontaItens();
  void CriaDataSets();
  void ExibeDadosItem(bool exibe) override;
  void LimpaDadosProduto() override;
  // The current item row as the pricing sees it, and back.
  ItemPreco ItemAtual() const override;
  void GravaItemAtual(const ItemPreco& item) override;
  void MostraTotais();
  void AplicaTotais(const TotaisPedido& t);
  void PosicionaItem(int ordem);
  void LimpaDados();
  void Estoque(std::int64_t produto, std::int64_t grade) override;
  void MarcaOrigem(std::int64_t pedido);
  // The address into the recipient's record and the delivery text; none clears the text.
  void MostraEndereco(const qv::registers::TPessoaEndereco* endereco, bool pais = true);
  std::int64_t CampoCabecalho(const char* campo) const;

  std::unique_ptr<TPedido> vPedido;
  qv::data::DataSet cdsRota;
  double pesoProduto_ = 0;
  bool alteracaoPermitida_ = true;
  bool reabreConsignacao_ = false;  // the cancelled hand-over came from a consignment

  // search filters
  QCheckBox* chkNumero_ = nullptr;
  QLineEdit* edtNumero_ = nullptr;
  QCheckBox* chkLocalizador_ = nullptr;
  // "Filtrar Destinatário Único" and "Filtrar Pdv": the key picked is kept in the editor's tag.
  QCheckBox* chkDestUnico_ = nullptr;
  qv::core::gui::TButtonEdit* edtDestUnico_ = nullptr;
  QLineEdit* edtNomeDestUnico_ = nullptr;
  QCheckBox* chkPdv_ = nullptr;
  qv::core::gui::TButtonEdit* edtPdv_ = nullptr;
  QLineEdit* edtLocalizador_ = nullptr;
  QCheckBox* chkDestinatario_ = nullptr;
  QLineEdit* edtDestinatario_ = nullptr;
  QComboBox* cmbStatus_ = nullptr;
  QComboBox* cmbFinanceiro_ = nullptr;
  QComboBox* cmbTipo_ = nullptr;
  QComboBox* cmbVinculo_ = nullptr;

  // header
  QLineEdit* edtVendedor = nullptr;
  QWidget* nomeDestinatario_ = nullptr;
  QWidget* nomeVendedor_ = nullptr;
  QLineEdit* edtTransportador_ = nullptr;
  QDateEdit* edtDataEntrega_ = nullptr;
  qv::core::gui::DbLookupCombo* lcbRota_ = nullptr;
  QButtonGroup* rgTipoPagamento_ = nullptr;
  QButtonGroup* rgTipoPedido_ = nullptr;
  QLineEdit* edtDescontoPedido_ = nullptr;
  QLineEdit* edtTotalLiquidoST_ = nullptr;
};

}  // namespace qv::vendas
