#pragma once
// TForm_Cadastro_Consignacao: "Consignação". The search tab lists the logged company's consignments,
// clothes rentals and rentals (number, customer, dates, status, billing, the order and NF-e made from
// them, total), a page at a time; the data tab takes one: customer, seller, kind with the fitting,
// pick-up and return dates a rental needs, event, other charges, a discount typed as an amount or a
// percentage, remarks, and the items entered one at a time (price from the product or one of its
// price tables, the principal location's free stock less what the document adds). A product a
// rental of an overlapping period holds is refused. "Opções Consignação" walks the status and
// clones a document.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sales/janelas/JanelaDocumentoVenda.h"
#include "core/data/PaginaPesquisa.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace qv::core::forms {
class TBarraPagina;
}

namespace qv::nfe {
struct TNFeEmMontagem;
}

namespace qv::vendas {

class TConsignacao;
class TForm_Cadastro_Pedido;
struct FiltroConsignacao;
enum class AcaoStatusConsignacao;

class TForm_Cadastro_Consignacao : public TJanelaDocumentoVenda {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Consignacao(QWidget* parent = nullptr);
  ~TForm_Cadastro_Consignacao() override;

  // ---- the register steps ----
  bool Pesquisar() override;
  void Novo() override;
  void Editar() override;
  void Incluir() override;
  void Gravar() override;
  bool Excluir() override;
  void CancelaEdicao() override;
  bool ValidaStatus() override { return alteracaoPermitida_; }

  // ---- "Opções Consignação" ----
  void AlteraStatus(AcaoStatusConsignacao acao);
  void Clonar();
  // The receipt screen on the selected document, once the consignment's cash receipt is set up.
  void Faturar();
  void EstornarFatura();
  // "Gerar NF-e": the remittance note of the selected document on the NF-e window; this window closes.
  void GerarNFe();
  // "Gerar Pedido": the order window filled with the quantities sold; nullptr when refused or cancelled.
  TForm_Cadastro_Pedido* GerarPedido();
  void MaisConsignacoes();

  // ---- header ----
  void PesquisaDestinatario();
  void PesquisaVendedor();
  // The discount typed ("10%" or an amount) becomes DESCONTO and the total follows.
  void CalculaDesconto();
  void CalculaTotal();
  // The editors the kind shows; `padroes` also sets the dates a new document or a kind change starts with.
  void AplicaTipo(bool padroes);

  // ---- item panel ----
  void IncluirItem() override;
  void AlterarItem() override {}
  void ExcluirItem() override;
  void SalvarItem() override;
  void PesquisaProduto() override;
  void AbasteceValorProdutoTabelaPreco();

  qv::data::DataSet cdsTipoConsignacao;
  qv::data::DataSet cdsTabelaPrecoProduto;
  qv::data::DataSet cdsEstoqueProdutoConsignacao;

 private:
  void CriaDataSets();
  void MontaFiltros();
  void MontaDados();
  void MontaItens();
  void MontaOpcoes();
  void LegendaPesquisa(qv::data::DataSet& lista);
  bool LinhaSelecionada(const char* mensagem) const;
  void LimpaDados();
  void PreencheQuantidades();
  void SomaItens();
  void ExibeDadosItem(bool exibe) override;
  ItemPreco ItemAtual() const override;
  void GravaItemAtual(const ItemPreco& item) override;
  void Estoque(std::int64_t produto, std::int64_t grade) override;
  void MostraDesconto();
  void RecalculaValorItem();
  std::string FiltroStatus() const;

  std::unique_ptr<TConsignacao> vConsignacao;
  bool alteracaoPermitida_ = true;
  bool alteracaoSoDatas_ = false;
  std::string vFiltraSomenteProdutoConsignacao;
  // The product chosen for the item being added.
  struct TDadosProduto {
    std::int64_t Codigo = 0;
    std::string CodigoExterno, Descricao;
    qv::data::Currency ValorVenda, ValorCusto;
    double Peso = 0;
  } vDadosProduto;

  // search filters
  QCheckBox* cbFiltroNumero_ = nullptr;
  QLineEdit* edtNumero_ = nullptr;
  QCheckBox* cbFiltroDestinatario_ = nullptr;
  QLineEdit* edtDestinatarioPesquisa_ = nullptr;
  QComboBox* cmbStatus_ = nullptr;
  QCheckBox* cbFiltroEntrada_ = nullptr;
  QDateEdit* dtEntradaInicio_ = nullptr;
  QDateEdit* dtEntradaFim_ = nullptr;

  // header
  QLineEdit* edtVendedor_ = nullptr;
  QLineEdit* edtDesconto_ = nullptr;
  QWidget* grupoProva_ = nullptr;
  QWidget* grupoRetirada_ = nullptr;
  QWidget* grupoRetorno_ = nullptr;
  QWidget* grupoEvento_ = nullptr;
  // The totals' captions, which name the document's kind (a rental's are no consignment's).
  QLabel* lblDesconto_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QWidget* horaProva_ = nullptr;
  QWidget* horaRetirada_ = nullptr;

  // item panel
  QComboBox* lcbTabelaPreco_ = nullptr;
  QRadioButton* rbValorAvista_ = nullptr;
  QRadioButton* rbValorAprazo_ = nullptr;

  qv::core::forms::TBarraPagina* barraPagina_ = nullptr;
  std::unique_ptr<FiltroConsignacao> filtroPagina_;
  std::int64_t totalPesquisa_ = 0;
  bool totalParcial_ = false;
  qv::core::PosicaoPagina posicaoPagina_;  // after the last row read
};

}  // namespace qv::vendas
