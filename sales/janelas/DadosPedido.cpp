// The order window's data steps its actions share: emptying the document, its totals, the quantities of the
// items being changed.
#include "sales/janelas/CamposPedido.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "registers/Produto.h"
#include "registers/janelas/PesquisaEnderecoController.h"
#include "reports/Consulta.h"
#include "sales/AcoesPedido.h"
#include "sales/Consignacao.h"
#include "sales/Pedido.h"
#include "sales/janelas/Form_Input_InfProdutoPedido.h"
#include "sales/janelas/OpcoesPedido.h"
#include "sales/janelas/PedidoNFe.h"
#include "sales/janelas/LinhaItemVenda.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::SilentAbort;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::DataSetState;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

using pedido_detail::Dinheiro;
using pedido_detail::EmEdicao;
using pedido_detail::Moeda;
using pedido_detail::Q;

}  // namespace

// Clears both hint records, the items, their quantity sums and the product entry, but does not
// touch cdsDados. Limpa runs with its default argument, so the recipient's route goes too.
void TForm_Cadastro_Pedido::LimpaDados() {
  vDadosDestinatario.Limpa();
  vDadosFuncionario.Limpa();
  // A row still being edited or inserted is dropped first, so EmptyDataSet meets no pending
  // change.
  if (EmEdicao(cdsItens)) cdsItens.Cancel();
  cdsItens.EmptyDataSet();
  // These sums describe the items just removed and would be stale for the next document.
  quantidades_.clear();
  LimpaDadosProduto();
  AlterandoItem = false;
}

void TForm_Cadastro_Pedido::MostraTotais() {
  // The stored totals show through their bound boxes; the net with the tax substitution is their sum.
  const qv::data::Field& liquido = cdsDados.FieldByName("VALORLIQUIDO");
  // Moeda turns a null into zero, so a missing tax does not spoil the sum: 150.00 net with 12.50
  // in VALORICMSST gives 162.50, and with a null there 150.00.
  edtTotalLiquidoST_->setText(qv::core::gui::FormataValor(
      liquido, Variant(Moeda(liquido) + Moeda(cdsDados.FieldByName("VALORICMSST")))));
}

// Sums the quantity per product over the current items. Rows of one product are added together:
// product 7 on two rows with 2 and 3 gives one entry of 5. Without items the map stays empty. The
// walk leaves cdsItens at its end, so a caller that needs a certain row must position it again.
void TForm_Cadastro_Pedido::PreencheDataSetTempQuantidadeItensAlteracao() {
  // Without this a second call would add the same rows again and double the sums.
  quantidades_.clear();
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
    quantidades_[cdsItens.FieldByName("CODPRODUTO").AsInteger()] += cdsItens.FieldByName("QUANTIDADE").AsFloat();
}

}  // namespace qv::vendas
