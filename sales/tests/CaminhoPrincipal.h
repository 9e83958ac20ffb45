#pragma once
// The main road of a sale as a user walks it through the real windows, offscreen, against the local
// server: open the person, product and order windows; start an order and find its customer; add 20
// items by code; save it; bill it on the crediário ("Faturar"); build its NF-e, save it, send it to the
// local state authority and save its DANFE; open the receivables window, find the order's title and
// receive it in cash; open the cash closing. The road benchmark times it behind a delaying relay; the
// road's test counts each action's requests. Run with the "db" fixture's environment.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/gui/APIJanelas.h"
#include "core/net/DAOConexao.h"
#include "finance/Financeiro.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/receber/EfeitosReceberNFe.h"
#include "finance/receber/Receber.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/envio/tests/EmissorNFeTeste.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "platform/http/HttpClient.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/Form_Recebimento.h"
#include "sales/janelas/JanelasVendas.h"
#include "sales/janelas/PedidoNFe.h"
#include "stock/EfeitosEstoqueNFe.h"
#include "stock/tests/AmbienteJanelasBench.h"
#include "tests/support/TestEnv.h"

namespace qvcaminho {

constexpr int kItens = 20;
constexpr int kBase = 970000;

struct Ambiente : qv::estoque::teste::AmbienteJanelasBench {
  explicit Ambiente(const qvtest::ServerEnv& servidor)
      : AmbienteJanelasBench(servidor, "qv_caminho_bench", kBase,
                             {{"TIPOIMPOSTO", "1"}, {"UF", "SP"}, {"CNPJ", "11222333000181"}}) {
    qv::registers::RegistraJanelasCadastros();
    qv::vendas::RegistraJanelasVendas();
    qv::nfe::RegistraJanelasNFe();
    qv::finance::RegistraJanelasFinanceiro();
    qv::finance::RegistraClassesReceber();
    qv::estoque::RegistraEfeitosEstoqueNFe();
    qv::finance::RegistraEfeitosReceberNFe();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    const std::string e = std::to_string(empresa);
    cliente = kBase * 10 + 1;
    const std::string vendedor = Dono(
        "INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, pes_fl_funcionario) "
        "VALUES ('VENDEDOR CAMINHO', " + std::to_string(cliente + 1) + ", " + e + ", " + e +
        ", 'S') RETURNING pes_cd_pessoa");
    const std::string pessoa = Dono(
        "INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, pes_fl_cliente) "
        "VALUES ('CLIENTE CAMINHO', " + std::to_string(cliente) + ", " + e + ", " + e + ", 'S') RETURNING pes_cd_pessoa");
    // A recipient the authority accepts (CNPJ, registration, full address) whose crediário has no limit.
    Dono("INSERT INTO cliente (cli_cd_pessoa, cli_cd_vendedor, cli_fl_creditoilimitado) VALUES (" + pessoa + ", " +
         vendedor + ", 'S')");
    Dono("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_inscricaoestadual, pju_ds_razaosocial) "
         "VALUES (" + pessoa + ", '11.444.777/0001-61', '110042490114', 'MERCADO CAMINHO LTDA')");
    Dono("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_descricao, end_ds_logradouro, end_cd_numero, "
         "end_ds_bairro, end_ds_uf, end_ds_cep, end_cd_municipio, end_fl_endereco_principal) VALUES (" + pessoa +
         ", 'PRINCIPAL', 'RUA DAS FLORES', 100, 'CENTRO', 'SP', '01001-000', 3550308, true)");
    const int ncm = qvenviotest::NcmDosTestes(*con.dao);
    Dono("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
         "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_percdescontomaximo, pro_cd_cfopsaida, "
         "pro_cd_unidademedidasaida, pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_csosn, pro_vl_aliquotaicms, "
         "pro_cd_cstpissaida, pro_cd_cstcofinssaida, pro_vl_percentreducaobc, pro_fl_perredbczerada, pro_cd_ncm) "
         "SELECT 'PRODUTO ' || g, " + std::to_string(kBase * 10) + " + g, 10, 4, " + e +
         ", 'S', 0, 'N', 30, 243, 1, 1, 1, 1, 18, 1, 1, 0, 'N', " + std::to_string(ncm) + " FROM generate_series(1, " +
         std::to_string(kItens) + ") g");
    // The crediário's one default term, the accounts cash lands in and the note's series in use (the next
    // note takes its number without the numbering dialog).
    Dono("INSERT INTO prazo (pra_ds_descricao, pra_cd_formapagamento, pra_fl_padrao, pra_cd_diasprazo, "
         "pra_cd_tipo_data, pra_cd_diasprimeira, pra_cd_parcelaspermitidas, pra_cd_empresa) VALUES ('30 DIAS', 4, "
         "'S', 30, 0, 30, 1, " + e + ")");
    conta = Dono("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES ('CAIXA', 'S', " + e +
                 ") RETURNING con_cd_conta");
    Dono("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_pedido) VALUES (" + e +
         ", '{\"codcontarecdinheiro\":" + conta + ",\"codplanocontarecdinheiro\":11,"
         "\"codcentrocustorecdinheiro\":12}')");
    Dono("INSERT INTO nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_modelo, nfi_cd_serie, nfi_cd_numero) "
         "VALUES (" + e + ", 2, 55, 1, 10)");
    emissor.Prepara(con.root, *con.dao, empresa, {{"CODIGOEXTERNO", "1"}, {"REMOVEICMSBCPISCOFINS", "N"}});
    // The folders the program makes at its start (after the authority's schemas are linked in): without them no
    // auxiliary table is kept between uses and every use reads it again from the server.
    qv::os::InstallRoot::CriaPastas();
    danfe = con.root / "danfe";
    std::filesystem::create_directories(danfe);
    qv::nfe::TNFeUtils::SetEscolhePasta([this](const std::string&) { return danfe.string() + "/"; });
    // Stock enough for every run: the company forbids selling what it does not hold.
    Dono("INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
         "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, esm_cd_maquina, "
         "esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) SELECT p.pro_cd_produto, l.loe_cd_local_estoque, 1000, 7, 0, "
         "current_date, 1, 1, 0, " + e + ", " + e + " FROM produto p, local_estoque l WHERE p.pro_cd_rede = " + e +
         " AND l.loe_cd_empresa = " + e + " AND l.loe_fl_principal = 'S'");
  }
  // The key of the company's last row of `tabela` (its columns prefixed by `p`).
  std::int64_t Ultimo(const std::string& tabela, const std::string& p) {
    return std::stoll(Dono("SELECT coalesce(max(" + p + "_cd_" + tabela + "), 0) FROM " + tabela + " WHERE " + p +
                           "_cd_empresa = " + std::to_string(empresa)));
  }
  qv::ui::FakeUiService& Ui() { return dynamic_cast<qv::ui::FakeUiService&>(qv::ui::service()); }

  int cliente = 0;
  std::string conta;
  qvenviotest::EmissorNFe emissor;
  std::filesystem::path danfe;
};

// Answers the modal dialog of class D once it is up (a window's exec() holds the caller meanwhile).
template <class D>
void QuandoModal(std::function<void(D&)> responde) {
  auto* t = new QTimer;
  t->setInterval(1);
  QObject::connect(t, &QTimer::timeout, t, [t, responde] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d) return;
    t->stop();
    t->deleteLater();
    responde(*d);
  });
  t->start();
}

template <class W>
W* Aberta() {
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<W*>(w); j && w->isVisible()) return j;
  return nullptr;
}

template <class W>
W* Filho(QWidget* janela, const char* nome) {
  return janela->findChild<W*>(QString::fromLatin1(nome));
}

inline void Clica(QWidget* janela, const char* nome) {
  if (auto* b = Filho<QAbstractButton>(janela, nome)) b->click();
  QApplication::processEvents();
}

inline QWidget* Abre(const char* classe) {
  QWidget* w = nullptr;
  qv::core::gui::API::CriaForm(w, classe);
  QApplication::processEvents();
  return w;
}


// Walks the road once: `mede(nome, faz)` runs each step (one action of the user), so the caller can
// measure around it; `entre(nome)`, when given, runs after each step, before the next (another
// workstation's change between two of them). Answers what went wrong, empty when every step did what it
// should.
inline std::string PercorreCaminho(Ambiente& a,
                                   const std::function<void(const char*, const std::function<void()>&)>& mede,
                                   const std::function<void(const std::string&)>& entre = {}) {
  std::string falha;
  qv::core::gui::API::FechaAllForms();
  QApplication::processEvents();
  qv::vendas::TForm_Cadastro_Pedido* pedido = nullptr;
  qv::nfe::TForm_Cadastro_NFe* nfe = nullptr;
  qv::finance::TForm_cadastro_TituloReceber* receber = nullptr;
  QWidget* caixa = nullptr;
  bool recebido = false;
  std::int64_t chavePedido = 0, chaveNFe = 0, chaveTitulo = 0;
  a.Ui().clear();
  const std::vector<std::pair<const char*, std::function<void()>>> passos = {
      {"abre_pessoas", [] { Abre("TForm_Cadastro_Pessoa"); }},
      {"abre_produtos", [] { Abre("TForm_Cadastro_Produto"); }},
      {"abre_pedidos", [&] { pedido = qobject_cast<qv::vendas::TForm_Cadastro_Pedido*>(Abre("TForm_Cadastro_Pedido")); }},
      {"cliente",
       [&] {
         Clica(pedido, "BT_INSERIR");
         auto* e = Filho<QLineEdit>(pedido, "edtbtnCodDestinatarioPedido");
         e->setText(QString::number(a.cliente));
         e->setModified(true);
         emit e->editingFinished();
         QApplication::processEvents();
       }},
      {"itens_20",
       [&] {
         for (int i = 1; i <= kItens; ++i) {
           Clica(pedido, "btnIncluirItem");
           auto* codigo = Filho<QLineEdit>(pedido, "edtCodProduto");
           codigo->setText(QString::number(kBase * 10 + i));
           emit codigo->returnPressed();
           auto* quantidade = Filho<QDoubleSpinBox>(pedido, "edtQtdProduto");
           quantidade->setValue(1);
           emit quantidade->editingFinished();
           Clica(pedido, "btnSalvarItem");
         }
       }},
      {"grava_pedido", [&] { Clica(pedido, "btnSalvar"); }},
      {"fatura",
       [&] {
         pedido->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(chavePedido)});
         // The whole value on the crediário's default term, as a user who moves the cash to it does.
         QuandoModal<qv::vendas::TForm_Recebimento_Pedido>([](qv::vendas::TForm_Recebimento_Pedido& d) {
           auto* dinheiro = Filho<QLineEdit>(&d, "edtValorDinheiro");
           dinheiro->setText(QStringLiteral("0,00"));
           emit dinheiro->editingFinished();
           const QString total = Filho<QLabel>(&d, "lblValorTotalEspecie")->text().remove(QStringLiteral("R$ "));
           Filho<QLineEdit>(&d, "edtValorCrediario")->setText(total);
           Clica(&d, "tabCrediarioIncluir");
           Clica(&d, "BtnReceber");
           if (d.isVisible()) {
             // A refused billing leaves the payment entered: the screen asks before dropping it.
             dynamic_cast<qv::ui::FakeUiService&>(qv::ui::service()).answer(true);
             d.reject();
           }
         });
         if (auto* f = Filho<QAction>(pedido, "dxBarLargeButton3")) f->trigger();
         QApplication::processEvents();
       }},
      {"nfe_gera",
       [&] {
         pedido->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(chavePedido)});
         qv::vendas::GeraNFePedido(*pedido);
         QApplication::processEvents();
         nfe = Aberta<qv::nfe::TForm_Cadastro_NFe>();
       }},
      {"nfe_grava", [&] { if (nfe) nfe->btnSalvarClick(); }},
      {"nfe_envia",
       [&] {
         // The note is picked from the list its save left (read in the save's request).
         if (!nfe) return;
         nfe->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(chaveNFe)});
         a.Ui().answer(true);  // "Deseja realmente executar a operação?"
         // As its button runs it: what it refuses is shown, not raised.
         qv::ui::guarded([&] { nfe->EnvioSimplificado(); });
       }},
      {"nfe_imprime",
       [&] {
         if (!nfe) return;
         a.Ui().answer(false);  // the folder is not opened
         nfe->SalvarPDF();
       }},
      {"abre_receber",
       [&] { receber = qobject_cast<qv::finance::TForm_cadastro_TituloReceber*>(Abre("TForm_cadastro_TituloReceber")); }},
      {"recebe_titulo",
       [&] {
         // The title is picked from the open titles the window opened with.
         if (!receber) return;
         if (!receber->Posiciona(chaveTitulo) || !receber->MarcaAtual()) return;
         receber->btnReceberClick();
         receber->SetConta(std::stoll(a.conta));
         qv::finance::receber::FormasRecebimento formas;
         formas.dinheiro = receber->Totais().aReceber;
         receber->SetFormas(formas);
         recebido = receber->GravaRecebimento();
       }},
      {"abre_fecha_caixa", [&] { caixa = Abre("TForm_Fecha_Caixa"); }},
  };
  for (const auto& [nome, faz] : passos) {
    mede(nome, faz);
    const std::string passo = nome;
    if (!pedido && passo == "abre_pedidos") falha = "a janela de pedidos não abriu";
    // The keys the next steps find their rows by, read apart from the steps' figures.
    if (passo == "grava_pedido") {
      if (pedido->PageControl()->currentWidget() != pedido->AbaPesquisa()) falha = "o pedido não foi gravado";
      chavePedido = a.Ultimo("pedido", "ped");
    }
    if (passo == "fatura") {
      if (a.Dono("SELECT ped_fl_statusfinanceiro FROM pedido WHERE ped_cd_pedido = " + std::to_string(chavePedido)) !=
          "R")
        falha = "o pedido não foi faturado";
      // The window the billing came back to lists the order billed: its "Alterar" reads the list's row.
      if (falha.empty() && (!pedido->cdsPesquisa.Locate("CODIGO", {qv::data::Variant(chavePedido)}) ||
                            pedido->cdsPesquisa.FieldByName("STATUSFINANCEIRO").AsString() != "R"))
        falha = "a lista de pedidos não mostra o pedido faturado";
      chaveTitulo = a.Ultimo("titulo_receber", "tre");
    }
    if (!nfe && passo == "nfe_gera") falha = "a NF-e do pedido não abriu";
    if (nfe && passo == "nfe_grava") {
      if (nfe->Alterando) falha = "a NF-e não foi gravada";
      chaveNFe = a.Ultimo("nfe", "nfe");
    }
    if (nfe && passo == "nfe_envia" && nfe->cdsPesquisa.FieldByName("STATUS").AsString() != "A")
      falha = "a NF-e não foi autorizada";
    if (!receber && passo == "abre_receber") falha = "a janela de contas a receber não abriu";
    if (!recebido && passo == "recebe_titulo") falha = "o título não foi recebido";
    if (!caixa && passo == "abre_fecha_caixa") falha = "o fechamento de caixa não abriu";
    if (!falha.empty()) {
      falha = passo + ": " + falha;
      for (const auto& b : a.Ui().boxes()) falha += " | " + b.text.toStdString();
      break;
    }
    if (entre) entre(passo);
  }
  return falha;
}

}  // namespace qvcaminho
