#pragma once
// TTray: the program's client of the e-commerce platform's REST API. One object serves one window
// action. Every request is preceded by a fresh access key (the company's settings re-read from the
// server first), carries the token in its query, and is written to the exchange log under the
// install root's Tray/Log, the request before it goes and the answer when it comes. The catalogue
// operations publish groups with their subgroups and products, and keep the platform's ids in the
// link tables; the links of every record the platform accepted are written whatever happens later
// in the operation.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/net/RESTClient.h"
#include "integrations/ecommerce/DocumentoJson.h"
#include "integrations/ecommerce/TrayDados.h"

namespace qv::data {
class DataSet;
}

namespace qv::ecommerce {

// The error entries of a platform that keeps refusing or a request it does not authorise.
inline constexpr const char* kAcessoNegadoTray = "Acesso negado pelo E-commerce (403)";
inline constexpr const char* kNaoAutorizadoTray = "Não autorizado (401)";

class TTray {
 public:
  TTray();
  ~TTray();
  TTray(const TTray&) = delete;
  TTray& operator=(const TTray&) = delete;

  // The HTTP client's settings (time-outs); the address is taken from the settings at each request.
  qv::core::TRESTClient& RESTClient() { return *RESTClient_; }
  // Status and text of the last answer.
  const qv::core::TRESTResponse& RESTResponse() const { return RESTResponse_; }
  TProdutoCadastroTray& ProdutosCadastro() { return ProdutosCadastro_; }

  // Re-reads the company's settings and asks the platform for a new access token; true when it was
  // granted (and stored in the session). A refusal keeps the stored token.
  bool GerarChavesdeAcesso();
  static std::string TraduzMensagemRetornoTray(const std::string& pMensagem);
  static void CriaCamposCdsPesquisaCidadePais(std::unique_ptr<qv::data::DataSet>& pCds);
  // CODIGO, NOME, UF, CODIGOPAIS, NOMEPAIS of the municipality of that name in that state and of
  // the country of that name, names compared without accents or case; true when one was found.
  static bool PegaDadosCidadePais(qv::data::DataSet& pCds, const std::string& pCidade, const std::string& pUF,
                                  const std::string& pPais);
  // The company's products already published, with their platform ids (current quantity dropped).
  static void CriaCamposAbasteceCdsProdutosTray(std::unique_ptr<qv::data::DataSet>& pCds);

  // ---- documents -----------------------------------------------------------------------------
  static TDocumentoJson PreencheJsonCadastroGrupoTray(const TGrupoDadosTray& pGrupoDadosTray);
  static TDocumentoJson PreencheJsonAtualizarGrupoTray(const TGrupoDadosTray& pGrupoDadosTray);
  static TDocumentoJson PreencheJsonCadastroSubGrupoTray(int pidgrupotray,
                                                         const TSubGrupoDadosTray& pSubGrupoDadosTray);
  static TDocumentoJson PreencheJsonAtualizarSubGrupoTray(const TSubGrupoDadosTray& pSubGrupoDadosTray);
  static TDocumentoJson PreencheJsonCadastroProdutoTray(const TProdutoDadosTray& pProdutoDadosTray);
  static TDocumentoJson PreencheJsonAtualizarProdutoTray(const TProdutoDadosTray& pProdutoDadosTray);
  static TDocumentoJson PreencheJsonAtualizacaoPedidoTray(const TPedidoDadosPedidoAtualizacao& pPedido);
  static TDocumentoJson PreencheJsonNotaFiscalPedidoTray(const TPedidoDadosNotaFiscalAtualizacao& pNota);
  // One "Payment" member per line with a method, all dated with the order's payment date.
  static TDocumentoJson PreencheJsonPagamentoPedidoTray(int pidpedidotray, const TPedidoDadosAtualizacao& pPedido);
  static TDocumentoJson PreencheJsonStatusPedidoTray(const TStatusPedidoDadosTray& pStatus);
  // The query of a listing page, after the token: limit, page and the filters that are set, each
  // value percent-encoded. An order id that is not digits raises AppError.
  static std::string ParametrosListaPedidosTray(const TParametrosListaPedidoTray& pFiltro, int pPagina);

  // ---- groups and subgroups ------------------------------------------------------------------
  // True when at least one group was created (updated) and no error entry exists. A refused group's
  // subgroups are not sent; a refused subgroup gets an entry naming its group.
  bool CadastraGrupoTray(const std::vector<TGrupoDadosTray>& pGrupoDadosTrayLista,
                         std::vector<TGrupoCadastroAtualizacaoErro>& pGrupoCadastroAtualizacaoErro);
  bool AtualizarGrupoTray(const std::vector<TGrupoDadosTray>& pGrupoDadosTrayLista,
                          std::vector<TGrupoCadastroAtualizacaoErro>& pGrupoCadastroAtualizacaoErro);
  bool CadastrarSubGrupoTray(int pidgrupotray, const TGrupoDadosTray& pGrupo,
                             std::vector<TSubGrupoCadastroTrayRetorno>& pSubGrupoCadastroTrayRetornoLista,
                             std::vector<TGrupoCadastroAtualizacaoErro>& pErros);
  bool AtualizarSubGrupoTray(int pidgrupotray, const TGrupoDadosTray& pGrupo,
                             std::vector<TSubGrupoAtualizacaoTrayRetorno>& pSubGrupoAtualizacaoTrayRetorno,
                             std::vector<TSubGrupoCadastroTrayRetorno>& pSubGrupoCadastroTrayRetornoLista,
                             std::vector<TGrupoCadastroAtualizacaoErro>& pErros);
  // The link writers: one batch each; false when the batch could not be committed (nothing of it
  // was written).
  bool InsereGrupoCadastradoDB(const std::vector<TGrupoCadastroTrayRetorno>& pGrupoCadastroTrayRetornoLista,
                               const std::vector<TSubGrupoCadastroTrayRetorno>& pSubGrupoCadastroTrayRetornoLista);
  void InsereSubGrupoCadastradoDB(const std::vector<TSubGrupoCadastroTrayRetorno>& pSubGrupoCadastroTrayRetornoLista);
  bool AtualizaGrupoDB(const std::vector<TGrupoAtualizacaoTrayRetorno>& pGrupoAtualizacaoTrayRetornoLista,
                       const std::vector<TSubGrupoCadastroTrayRetorno>& pSubGrupoCadastroTrayRetornoLista,
                       const std::vector<TSubGrupoAtualizacaoTrayRetorno>& pSubGrupoAtualizacaoTrayRetornoLista);
  void AtualizaSubGrupoDB(const std::vector<TSubGrupoAtualizacaoTrayRetorno>& pSubGrupoAtualizacaoTrayRetornoLista);

  // ---- products ------------------------------------------------------------------------------
  // The products of ProdutosCadastro; true when at least one was created (updated, deleted) and no
  // error entry exists.
  bool CadastraProdutoTray(std::vector<TProdutoCadastroAtualizacaoErro>& pProdutoCadastroAtualizacaoErro);
  bool AtualizarProdutoTray(std::vector<TProdutoCadastroAtualizacaoErro>& pProdutoCadastroAtualizacaoErro);
  bool ExcluirProdutoTray(const std::vector<TProdutoExclusaoTray>& pProdutoExclusaoTrayLista,
                          std::vector<TProdutoCadastroAtualizacaoErro>& pProdutoCadastroAtualizacaoErro);
  bool InsereProdutoCadastradoDB(const std::vector<TProdutoCadastroTrayRetorno>& pProdutoCadastroTrayRetornoLista);
  bool AtualizaProdutoDB(const std::vector<TProdutoAtualizacaoTrayRetorno>& pProdutoAtualizacaoTrayRetornoLista);
  bool ExcluiProdutoDB(const std::vector<TProdutoExclusaoTrayRetorno>& pProdutoExclusaoTrayRetornoLista);

  // ---- orders ------------------------------------------------------------------------------
  // Pages of 50 until the platform answers an empty one; the records go to the caller's list. False
  // when a page was refused (the records of earlier pages stay).
  bool ListarPedidosTray(const TParametrosListaPedidoTray& pParametrosListaPedidoTray,
                         std::vector<TPedidoPesquisaDadosTrayRetorno>& pPedidoPesquisaDadosTrayRetornoLista);
  // Fetches each order, passes over those already imported (the caller's list and the links stored
  // now) and stores every other one as a sales order with its customer and links, one batch per
  // order. One entry per order that did not go in. False only when nothing was asked.
  bool ImportaPedidoTray(const std::vector<TPedidoParametroImportacao>& pPedidoParametroImportacaoLista,
                         const std::vector<TPedidoJaImportadoComparar>& pPedidoJaImportadoCompararLista,
                         std::vector<TPedidoImportacaoErro>& pErros);
  void InserePedidoBD(const std::vector<TPedidoDadosImportacao>& pPedidoDadosImportacaoLista,
                      std::vector<TPedidoImportacaoErro>& pErros);
  // The local person of the order's customer: its link, else a person of the same CPF or CNPJ
  // (made active and a client), else a new one. Writes go to the open batch.
  std::int64_t InsereRetornaDadosPessoa(const TClienteDadosImportacao& pClienteDadosImportacao);
  std::int64_t CadastraNovaPessoa(const TClienteDadosImportacao& pClienteDadosImportacao);
  // The platform gives each product's weight per unit: the order weighs weight times quantity.
  static double CalculaPesoTotalPedido(const std::vector<TProdutoDadosImportacao>& pProdutoDadosImportacao);
  static void CriaCamposAbasteceCdsPedidoJaImportado(std::unique_ptr<qv::data::DataSet>& pCds,
                                                     const std::vector<TPedidoJaImportadoComparar>& pLista);
  static void CriaCamposAbasteceCdsStatusPedidoAndamento(std::unique_ptr<qv::data::DataSet>& pCds);
  // A phone as the platform sends it, as the person register keeps it: 10 digits (DD)NNNN-NNNN,
  // 11 digits (DD)NNNNN-NNNN, a leading 0 or 55 of 12 or 13 digits dropped; other lengths as digits.
  static std::string FormataTelefoneTray(const std::string& pTelefone);

  // ---- order statuses and updates ------------------------------------------------------------
  // The status of a local progress status as the platform gets it (colour and type by code).
  static TStatusPedidoDadosTray StatusPedidoDados(int pCodigo, const std::string& pDescricao,
                                                  const std::string& pPrefixo = {});
  // The prefix of the status names of the logged company: the deployment's in-house prefix when the
  // company's CNPJ is the vendor's own, else empty (both settings are empty by default).
  static std::string PrefixoStatusEmpresa();
  // The logged company's progress statuses not yet created on the platform, as it gets them.
  static std::vector<TStatusPedidoDadosTray> StatusPedidoParaCadastro(const std::string& pPrefixo = {});
  // True when at least one status was accepted and none refused. The links of the accepted ones are
  // stored in every outcome.
  bool CadastraStatusPedidoTray(const std::vector<TStatusPedidoDadosTray>& pStatusPedidoDadosTrayLista,
                                std::vector<TStatusPedidoCadastroAtualizacaoErro>& pStatusPedidoCadastroAtualizacaoErro);
  bool InsereStatusPedidoCadastradoDB(
      const std::vector<TStatusPedidoCadastroTrayRetorno>& pStatusPedidoCadastroTrayRetornoLista);
  // The update records of the orders' rows (one row per payment line, grouped by CODIGO).
  static std::vector<TPedidoDadosAtualizacao> MontaPedidosAtualizacao(qv::data::DataSet& pCds);
  // Sends each order's status and shipping, its payments and its invoice where the platform lacks
  // them, and marks the orders of which everything sent was accepted; `pErros` gets one entry for
  // each part the platform refused, with its cause. False only when nothing was asked.
  bool AtualizaPedidoTray(const std::vector<TPedidoDadosAtualizacao>& pPedidoDadosAtualizacaoLista,
                          std::vector<TPedidoAtualizacaoErro>& pErros);
  bool AtualizaDadosPedidoTray(int pIdPedidoTray, const TPedidoDadosPedidoAtualizacao& pPedidoDadosPedidoAtualizacao);
  bool CadastraDadosPagamentoPedidoTray(int pIdPedidoTray, const TPedidoDadosAtualizacao& pPedido);
  bool CadastraDadosNotaFiscalPedidoTray(int pIdPedidoTray,
                                         const TPedidoDadosNotaFiscalAtualizacao& pPedidoDadosNotaFiscalAtualizacao);
  bool AtualizaPedidosDB(const std::vector<TPedidoStatusAtualizacaoDB>& pPedidoStatusAtualizacaoDBLista);

  // ---- framing, for the order operations -----------------------------------------------------
  struct TRespostaTray {
    long status = 0;
    std::string corpo;
    std::shared_ptr<const nlohmann::json> json;  // null when the body is not JSON
    bool Sucesso() const { return status == 200 || status == 201; }
  };
  struct TRequisicaoTray {
    std::string metodo;       // GET, POST, PUT, DELETE
    std::string caminho;      // after urlapi, up to and including the "?"
    std::string parametros;   // after the token, "&"-joined and already encoded; may be empty
    const TDocumentoJson* documento = nullptr;
    std::string logEnvio;     // prefix of the request log; empty: none
    std::string logRetorno;   // prefix of the success log; empty: none
    std::string logErro;      // prefix of the error log; empty: none
    std::string idLog;        // put right after the prefix (an order id)
  };
  // Authenticates, sends one request and logs it; a transport failure raises AppError.
  TRespostaTray Requisita(const TRequisicaoTray& r);
  // As Requisita, once more with a fresh token after a 403.
  TRespostaTray RequisitaRepetindo403(const TRequisicaoTray& r);
  // The message of an error answer: its first cause translated, the fixed texts of 401 and 403,
  // or a sentence with the status when the answer gives no cause.
  static std::string MensagemErro(const TRespostaTray& r);
  // The three sends of an order's update, answered as the platform answered them.
  TRespostaTray EnviaDadosPedido(int pIdPedidoTray, const TPedidoDadosPedidoAtualizacao& pDados);
  TRespostaTray EnviaPagamentos(int pIdPedidoTray, const TPedidoDadosAtualizacao& pPedido);
  TRespostaTray EnviaNotaFiscal(int pIdPedidoTray, const TPedidoDadosNotaFiscalAtualizacao& pNota);

  // The exchange log: `texto` with one line break as <pasta>/<prefixo><id>_dd_mm_yyyy_hh_nn_ss.json,
  // readable by its owner only; a write that fails raises AppError.
  static void GravaLogTray(bool envio, const std::string& prefixo, const std::string& id, const std::string& texto);

 private:
  struct Configuracao;
  std::string TokenAtual() const;
  void GuardaToken(std::string token);
  // The answer's JSON as the log keeps it (compact), with any token value left out in `semTokens`.
  static std::string TextoLogResposta(const TRespostaTray& r, bool semTokens);
  // `texto` without the values of the tokens this client has seen.
  std::string SemTokens(std::string texto) const;

  std::unique_ptr<qv::core::TRESTClient> RESTClient_;
  qv::core::TRESTResponse RESTResponse_;
  TProdutoCadastroTray ProdutosCadastro_;
  std::unique_ptr<Configuracao> configuracao_;
  std::vector<std::string> tokensVistos_;
};

}  // namespace qv::ecommerce
