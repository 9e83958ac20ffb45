#pragma once
// The records the e-commerce client fills, sends and reads back: the catalogue's input records
// (groups with their subgroups, products, products to delete), the result records the link tables
// are written from and the error entries shown to the user; the order side's listing filter and
// records, the complete order as read for the import, the update records and the status records.
// Plain values: a zero Date means "no date". The program's own keys (products, groups, subgroups) are
// 64-bit; the platform's ids and the company's user codes are not keys of ours.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/DateTime.h"

namespace qv::ecommerce {

// ---- catalogue input ------------------------------------------------------------------------

struct TSubGrupoDadosTray {
  std::int64_t codigosubgrupo = 0;
  std::int64_t codigogrupo = 0;
  std::string name, description, slug;
  int order = 0;
  std::string title, small_description;
  int has_acceptance_term = 0;
  std::string acceptance_term;
  int idtray = 0;     // 0: not published
  int parent_id = 0;  // the parent category's platform id, used when updating
};

struct TGrupoDadosTray {
  std::int64_t codigogrupo = 0;
  std::string name, description, slug;
  int order = 0;
  std::string title, small_description;
  int has_acceptance_term = 0;
  std::string acceptance_term;
  int idtray = 0;
  std::vector<TSubGrupoDadosTray> dadossubgrupo;
};

struct TProdutoDadosTray {
  std::int64_t codigo = 0;
  int codigoexterno = 0;
  std::string ean, nome, ncm, description, description_small;
  double price = 0, cost_price = 0, promotional_price = 0;
  qv::data::Date start_promotion, end_promotion;
  double ipi_value = 0;
  std::string brand, model;
  double weight = 0;  // grams
  double length = 0, width = 0, height = 0;
  double stock = 0;
  int category_id = 0;
  double available = 0;
  std::string availability;
  int availability_days = 0;
  std::string reference, related_categories;
  qv::data::Date release_date;
  std::string picture_source_1, picture_source_2, picture_source_3, picture_source_4, picture_source_5,
      picture_source_6;
  std::string virtual_product = "0";
  int idtray = 0;
};

struct TProdutoCadastroTray {
  std::vector<TProdutoDadosTray> Produto;
};

struct TProdutoExclusaoTray {
  std::int64_t codigo = 0;
  int codigoexterno = 0;
  std::string nomeproduto;
  int idtray = 0;
};

// ---- catalogue results and errors ------------------------------------------------------------

struct TGrupoCadastroTrayRetorno {
  int codigoempresa = 0;
  std::int64_t codigogrupo = 0;
  int idtray = 0;
};
struct TGrupoAtualizacaoTrayRetorno {
  std::int64_t codigogrupo = 0;
  int codigoempresa = 0, idtray = 0;
};
struct TSubGrupoCadastroTrayRetorno {
  std::int64_t codigosubgrupo = 0, codigogrupo = 0;
  int idtray = 0, parentidtray = 0;
};
struct TSubGrupoAtualizacaoTrayRetorno {
  std::int64_t codigosubgrupo = 0, codigogrupo = 0;
  int idtray = 0, parentidtray = 0;
};
struct TProdutoCadastroTrayRetorno {
  int codigoempresa = 0;
  std::int64_t codigo = 0;
  int idtray = 0;
  double quantidade = 0, valorvenda = 0;
};
struct TProdutoAtualizacaoTrayRetorno {
  std::int64_t codigo = 0;
  int codigoempresa = 0, idtray = 0;
  double quantidade = 0, valorvenda = 0;
};
struct TProdutoExclusaoTrayRetorno {
  std::int64_t codigo = 0;
  int idtray = 0;
};

struct TGrupoCadastroAtualizacaoErro {
  std::int64_t codigogrupo = 0;
  std::string nomegrupo, erro;
};
struct TProdutoCadastroAtualizacaoErro {
  std::int64_t codigo = 0;
  int codigoexterno = 0;
  std::string nomeproduto, erro;
};

// ---- order listing ----------------------------------------------------------------------------

struct TParametrosListaPedidoTray {
  qv::data::Date datafimpedidopesquisatray;
  qv::data::Date datainiciopedidopesquisatray;  // the date filter goes only with both dates
  int idclientepedidopesquisatray = 0;
  int idstatuspedidopesquisatray = 0;  // carried for the caller, not sent
  std::string nomestatuspedidopesquisatray;
  std::string idtray;  // digits only; empty: no filter
};

struct TPedidoPesquisaDadosTrayRetorno {
  double totalprodutos = 0;
  int idtraypedido = 0;
  qv::data::Date dataentrega;
  std::string formapagamento;
  double totalacrescrimo = 0;
  int idstatuspedido = 0;
  double totalfrete = 0;
  int idclientetray = 0;
  qv::data::Date datapagamento;
  double totaldesconto = 0;
  qv::data::Date dataemissao;
  double totalpedido = 0;
};

// ---- complete order ---------------------------------------------------------------------------

struct TPedidoParametroImportacao {
  int idpedidotray = 0;
};
struct TPedidoJaImportadoComparar {
  int idpedidotray = 0;
};

struct TClienteDadosEnderecos {
  int typeadress = 0;
  std::string zip_code, state, complement, description, country;
  int number = 0;
  std::string neighborhood, city, address;
  int active = 0;
  int idtrayendereco = 0;
};

struct TClienteDadosImportacao {
  qv::data::Date birthdate;
  std::string rg, cnpj, zip_code, email, state;
  int idclientetray = 0;
  std::string cpf, nickname;
  int gender = 0;
  std::string cellphone, phone, complement, country;
  int number = 0;
  std::string neighborhood, city, address, state_inscription, company_name;
  std::vector<TClienteDadosEnderecos> addresslist;
  std::string name;
};

struct TProdutoDadosImportacao {
  std::string name;
  double price = 0;
  std::string ncm, original_name;
  double quantity = 0, weight = 0;
  std::string ean, reference;
  int idprodutotray = 0;
  double cost_price = 0;
};

struct TPedidoDadosImportacao {
  int idtraypedido = 0;
  qv::data::Date dataemissao;
  qv::data::Time horaemissao;
  double totalprodutos = 0;
  std::string formapagamento;
  double totalacrescrimo = 0;
  int idstatuspedido = 0;
  double totalfrete = 0;
  std::string observacaopedido;
  qv::data::Date datamodificacao;
  int notafiscalefetuada = 0, pagamentoefetuado = 0;
  std::string observacaocliente;
  int envioefetuado = 0;
  double totaldesconto = 0, totalpedido = 0;
  TClienteDadosImportacao customer;
  std::vector<TProdutoDadosImportacao> productsold;
  qv::data::Date dataentrega;
  // Read by the update flow only: how many payments and invoices the platform holds.
  int quantidadepagamentos = 0, quantidadenotas = 0;
};

// An order of the platform that did not become a sales order, or whose update the platform did not
// take, and why.
struct TPedidoImportacaoErro {
  int idpedidotray = 0;
  std::string erro;
};
using TPedidoAtualizacaoErro = TPedidoImportacaoErro;

// ---- order updates ----------------------------------------------------------------------------

struct TPedidoDadosPedidoAtualizacao {
  std::string sending_code;
  int status_id = 0;  // 0: none
  qv::data::Date sending_date;
  qv::data::Date payment_date;  // the date sent with every payment line
};

struct TPedidoDadosPagamentoAtualizacao {
  qv::data::Date date;  // carried, not sent
  std::string method;   // a line without one is not sent
  std::string note;
  double value = 0;
};

struct TPedidoDadosNotaFiscalAtualizacao {
  std::string key, xml_danfe, link, serie, number;  // number empty: no invoice to send
  qv::data::Date issue_date;
  double value = 0;
};

struct TPedidoDadosAtualizacao {
  TPedidoDadosPedidoAtualizacao dadospedidoatualizacao;
  std::vector<TPedidoDadosPagamentoAtualizacao> dadospagamentoatualizacao;
  TPedidoDadosNotaFiscalAtualizacao dadosnotafiscalatualizacao;
  int idpedidotray = 0;
};

struct TPedidoStatusAtualizacaoDB {
  int idpedidotray = 0;
};

// ---- order statuses ---------------------------------------------------------------------------

struct TStatusPedidoDadosTray {
  int padraodefault = 1;
  std::string backgroud = "#FFFFFF";
  std::string status, description;
  int codigostatuspedido = 0;  // not sent
  std::string typestatus;
};

struct TStatusPedidoCadastroTrayRetorno {
  int codigostatuspedido = 0, idtray = 0, codigoempresa = 0;
};

struct TStatusPedidoCadastroAtualizacaoErro {
  std::string erro;
  int codigostatuspedido = 0;
  std::string nomestatuspedido;
};

}  // namespace qv::ecommerce
