// The order side of the e-commerce client: the platform's orders listed and imported as sales
// orders with their customers, the company's progress statuses created on the platform, and the
// imported orders' progress, payments and NF-e sent back.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "core/base/API.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "core/data/Filtro.h"
#include "core/net/Cep.h"
#include "integrations/ecommerce/Tray.h"
#include "integrations/ecommerce/TrayInterno.h"
#include "integrations/ecommerce/TrayRespostas.h"
#include "integrations/ecommerce/VinculosTray.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "registers/Pessoa.h"
#include "core/net/DAOConexao.h"
#include "sales/Pedido.h"

namespace qv::ecommerce {

using nlohmann::json;
using qv::core::API;
using qv::core::AppError;
using qv::core::Variant;
using namespace interno;

namespace {

// Progress code of a cancelled order. The import turns it into STATUS "C", and StatusPedidoDados
// gives it the type "canceled"; the two uses have to keep the same code.
constexpr int kStatusCancelado = 2;
// Progress given to an imported order whose platform status has no link to one of the company's
// statuses, so the order is still stored.
constexpr int kStatusSemVinculo = 3;

// Keeps the characters 0 to 9 and drops the rest, letters and accented bytes included: "01310-100"
// becomes "01310100". Text without digits gives an empty string.
std::string Digitos(const std::string& texto) {
  std::string r;
  for (char c : texto)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// The masked form is both what the register is searched by and what is stored.
// InsereRetornaDadosPessoa and CadastraNovaPessoa must therefore format through these same
// functions, or a customer already registered would not be found and would be registered again.
std::string Cnpj(const std::string& t) { return API::Mascara(API::RemoveMascara(t), "99.999.999/9999-99"); }
std::string Cpf(const std::string& t) { return API::Mascara(Digitos(t), "999.999.999-99"); }
std::string Cep(const std::string& t) { return API::Mascara(Digitos(t), "99999-999"); }

// Gives the line shown to the user for one failed order. An AppError with both parts reads
// "message: detail"; with one of them empty the other stands alone, without the colon. Any other
// exception gives its what().
std::string MensagemDe(const std::exception& e) {
  if (const auto* a = dynamic_cast<const AppError*>(&e)) {
    const std::string& t = a->Mensagem();
    const std::string& d = a->Detalhe();
    return d.empty() ? t : (t.empty() ? d : t + ": " + d);
  }
  return e.what();
}

// Records report a failed validation through their Ferro list. Turning its first message into an
// exception is what stops the steps that follow inside the batch.
void Verifica(qv::core::TClasseBase& o, const char* oque) {
  if (!o.Ferro().empty()) throw AppError(oque, o.Ferro().front());
}

// The imported orders' salesperson: the logged user's employee, read again from the user's record
// when the session has none (it may have been set after the login).
std::int64_t Vendedor(const qv::app::TSistema& sistema) {
  // The session's employee wins; the user's record is read only when it is missing. A return of 0
  // means there is no employee, and ImportaPedidoTray refuses to start on it.
  if (sistema.IDFuncionario() > 0) return sistema.IDFuncionario();
  qv::core::TClasseBase usuario("TUsuario");
  if (sistema.IDUsuario() > 0 && usuario.Read(std::to_string(sistema.IDUsuario())))
    return usuario.GetCampo("CODFUNCIONARIO").TryInt64().value_or(0);
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- working sets and rules

double TTray::CalculaPesoTotalPedido(const std::vector<TProdutoDadosImportacao>& produtos) {
  // Two units of 0.5 and three of 1.2 weigh 1.0 + 3.6 = 4.6. Nothing is rounded here, and an empty
  // list weighs 0.
  double total = 0;
  for (const auto& p : produtos) total += p.weight * p.quantity;
  return total;
}

// Replaces whatever data set the pointer held. The field must be defined before CreateDataSet, and
// each id is its own Append and Post.
void TTray::CriaCamposAbasteceCdsPedidoJaImportado(std::unique_ptr<qv::data::DataSet>& pCds,
                                                   const std::vector<TPedidoJaImportadoComparar>& lista) {
  pCds = std::make_unique<qv::data::DataSet>();
  pCds->AddFieldDef("IDPEDIDOTRAY", qv::data::ftInteger);
  pCds->CreateDataSet();
  for (const auto& p : lista) {
    pCds->Append();
    pCds->FieldByName("IDPEDIDOTRAY").SetValue(Variant(p.idpedidotray));
    pCds->Post();
  }
}

// The columns are laid out first and the query then fills them. InserePedidoBD reads IDTRAY and
// STATUSPEDIDO from the result, so these names tie the three places together.
void TTray::CriaCamposAbasteceCdsStatusPedidoAndamento(std::unique_ptr<qv::data::DataSet>& pCds) {
  using namespace qv::data;
  pCds = std::make_unique<DataSet>();
  pCds->AddFieldDef("CODIGO", ftInteger);
  pCds->AddFieldDef("STATUSPEDIDO", ftInteger);
  pCds->AddFieldDef("DESCRICAOSTATUSPEDIDO", ftString, 30);
  pCds->AddFieldDef("IDTRAY", ftInteger);
  pCds->CreateDataSet();
  qv::vendas::TPedidoStatusAndamento().PesquisaPedidoStatusAndamentoTray(*pCds);
}

// Reduces the number to digits, drops a country or trunk prefix and formats what has 10 or 11
// digits. "+55 (11) 91234-5678" gives 13 digits, loses the 55 and comes out as "(11)91234-5678",
// 14 characters and so within the register's limit. Other lengths are returned as bare digits, cut
// to 15.
std::string TTray::FormataTelefoneTray(const std::string& pTelefone) {
  std::string d = Digitos(pTelefone);
  // A prefix is looked for only at 12 or 13 digits. An 11-digit number starting with 55 is left
  // whole, because there 55 is the area code.
  if (d.size() == 12 || d.size() == 13) {
    if (d.rfind("55", 0) == 0) d.erase(0, 2);
    else if (d.front() == '0') d.erase(0, 1);
  }
  if (d.size() == 10) return "(" + d.substr(0, 2) + ")" + d.substr(2, 4) + "-" + d.substr(6);
  if (d.size() == 11) return "(" + d.substr(0, 2) + ")" + d.substr(2, 5) + "-" + d.substr(7);
  // The register keeps 15 characters.
  return d.substr(0, 15);
}

// Fills cds with the places matching the names and answers whether there is any. Rows of an
// earlier search are emptied first so they cannot be taken for this one's, and the cursor is left
// on the first row.
bool TTray::PegaDadosCidadePais(qv::data::DataSet& cds, const std::string& cidade, const std::string& uf,
                                const std::string& pais) {
  if (cds.Active()) cds.EmptyDataSet();
  // The names come from outside (a web store's customer): quoted as literals.
  qv::core::TDAOConexao::Instancia()->SQLOpenExecute(
      "SELECT CODIGO, NOME, UF, CODIGOPAIS, NOMEPAIS FROM PEGA_DADOS_CIDADE_PAIS(" + qv::core::SqlTexto(cidade) + ", " +
          qv::core::SqlTexto(uf) + ", " + qv::core::SqlTexto(pais) + ")",
      qv::core::DestinoSQL(cds), "TTray");
  cds.First();
  return !cds.Eof();
}

// ---------------------------------------------------------------- listing

bool TTray::ListarPedidosTray(const TParametrosListaPedidoTray& filtro,
                              std::vector<TPedidoPesquisaDadosTrayRetorno>& lista) {
  // Pages are asked for until one comes without orders, so the last request of a full listing
  // returns nothing. Orders are added to lista without clearing it; when a later page fails the
  // answer is false, and the orders of the earlier pages stay in the list.
  for (int pagina = 1;; ++pagina) {
    const auto r = Requisita({"GET", "/orders?", ParametrosListaPedidosTray(filtro, pagina), nullptr, {},
                              "JsonRetorno_PesquisaListaPedidos", "JsonRetorno_PesquisaListaPedidos_Erro", {}});
    if (!r.Sucesso()) return false;
    const json& j = ExigeJson(r);
    // An answer that is not an object, has no "Orders", or has it empty or not as a list, is the
    // end of the listing and counts as success. Only a failed request returns false, and a body
    // that is not JSON throws.
    const auto it = j.is_object() ? j.find("Orders") : j.end();
    if (it == j.end() || !it->is_array() || it->empty()) return true;
    for (auto& p : LeListagemPedidosTray(j)) lista.push_back(std::move(p));
  }
}

// ---------------------------------------------------------------- import

bool TTray::ImportaPedidoTray(const std::vector<TPedidoParametroImportacao>& pedidos,
                              const std::vector<TPedidoJaImportadoComparar>& jaImportados,
                              std::vector<TPedidoImportacaoErro>& erros) {
  // False means only that nothing was asked for. Otherwise the answer is true even when orders
  // failed, so the caller has to read erros to know what was left out.
  if (pedidos.empty()) return false;
  // A sales order needs its salesperson: said before anything is asked of the platform.
  if (Vendedor(Sistema()) <= 0)
    throw AppError("Usuário sem funcionário vinculado",
                   "Os pedidos do E-commerce são gravados com o funcionário do usuário como vendedor: informe o "
                   "funcionário do usuário em Utilitários › Dados de Usuário e importe outra vez.");
  // The window's list may be old: another workstation may have imported since. The links stored
  // now are read too, and the server refuses a second link of one platform order.
  std::set<std::int64_t> importados;
  // A set, because the window's list and the stored links largely repeat each other and only
  // membership matters.
  for (const auto& p : jaImportados) importados.insert(p.idpedidotray);
  {
    qv::data::DataSet integrados;
    qv::vendas::TPedido().PesquisaPedidoIntegradosTray(integrados);
    for (integrados.First(); !integrados.Eof(); integrados.Next())
      importados.insert(qv::text::Estreito<int>(integrados.FieldByName("IDPEDIDOTRAY").AsInteger(), "IDPEDIDOTRAY"));
  }
  // Orders are all read from the platform before the first one is stored. An exception while
  // reading, such as a body that is not JSON, therefore ends the import with nothing written.
  std::vector<TPedidoDadosImportacao> completos;
  for (const auto& p : pedidos) {
    const std::string id = std::to_string(p.idpedidotray);
    TRequisicaoTray req{"GET", "/orders/" + id + "/complete?", {}, nullptr, "JsonEnvio_PedidoCompleto",
                        "JsonRetorno_PedidoCompleto", "JsonRetorno_PedidoCompleto_Erro", id};
    const auto r = RequisitaRepetindo403(req);
    if (r.Sucesso()) {
      const json& j = ExigeJson(r);
      // Passed over before anything else of it is read.
      if (j.is_object() && j.contains("Order") && j["Order"].is_object() && j["Order"].contains("id")) {
        const auto& oid = j["Order"]["id"];
        // Read whole: cut to an int (get<int>()), another order's id counted as imported already.
        const std::optional<std::int64_t> n =
            oid.is_number() ? qv::text::InteiroJson<std::int64_t>(oid)
            : oid.is_string() ? qv::text::LeInteiro<std::int64_t>(oid.get<std::string>())
                              : std::nullopt;
        // An order already linked is passed over silently, with no entry in erros. Reading 64 bits
        // matters here: 4294967297 cut to 32 bits would be 1 and would match order 1. An id that
        // cannot be read as an integer skips nothing and the order goes on to be interpreted.
        if (n && importados.count(*n)) continue;
      }
      completos.push_back(LePedidoCompletoTray(j));
    } else {
      // A 403 that persists after the repeated attempts gets its own fixed text; other failures
      // carry the message taken from the answer.
      erros.push_back({p.idpedidotray, r.status == 403 ? kAcessoNegadoTray : MensagemErro(r)});
    }
  }
  if (!completos.empty()) InserePedidoBD(completos, erros);
  return true;
}

// Loads the status and product links once into maps, then stores the orders one at a time.
// Failures are added to erros under the platform's order id and do not stop the loop.
void TTray::InserePedidoBD(const std::vector<TPedidoDadosImportacao>& lista, std::vector<TPedidoImportacaoErro>& erros) {
  std::unique_ptr<qv::data::DataSet> status, produtos;
  CriaCamposAbasteceCdsStatusPedidoAndamento(status);
  CriaCamposAbasteceCdsProdutosTray(produtos);
  // Both maps go from the platform's id to the company's own code. If an id appears on two rows,
  // the later row wins.
  std::map<int, int> statusPorIdTray;
  std::map<int, std::int64_t> produtoPorIdTray;
  for (status->First(); !status->Eof(); status->Next())
    statusPorIdTray[qv::text::Estreito<int>(status->FieldByName("IDTRAY").AsInteger(), "IDTRAY")] =
        qv::text::Estreito<int>(status->FieldByName("STATUSPEDIDO").AsInteger(), "STATUSPEDIDO");
  for (produtos->First(); !produtos->Eof(); produtos->Next())
    produtoPorIdTray[qv::text::Estreito<int>(produtos->FieldByName("IDTRAY").AsInteger(), "IDTRAY")] =
        produtos->FieldByName("CODIGOPRODUTO").AsInteger();
  // The same for all orders of this run, and copied to each item as ALTERA_ESTOQUE "S" or "N".
  const bool alteraEstoque = qv::vendas::EmpresaRegimeMei();
  const auto vendedor = Vendedor(Sistema());
  const auto hoje = qv::data::Date::Hoje();

  // One batch per order with its customer and links: one order refused leaves the others stored,
  // and the next order of the same new customer finds the person the previous one created.
  for (const auto& o : lista) {
    // The try is inside the loop on purpose: around it, the first refused order would keep the
    // remaining ones from being stored.
    try {
      // An order of no product would become a sales order of its total with nothing sold.
      if (o.productsold.empty())
        throw AppError("Pedido sem produtos", "O pedido do E-commerce não traz nenhum produto vendido e não foi importado.");
      // The unpublished products are gathered before refusing, so one message names them all and
      // the user does not discover them one import at a time. This check also guarantees the
      // product lookup made for the items further down.
      std::vector<std::string> semPublicacao;
      for (const auto& p : o.productsold)
        if (!produtoPorIdTray.count(p.idprodutotray))
          semPublicacao.push_back(p.name + " (referência " + (p.reference.empty() ? "-" : p.reference) + ")");
      if (!semPublicacao.empty()) {
        std::string t;
        for (const auto& s : semPublicacao) t += (t.empty() ? "" : ", ") + s;
        throw AppError("Produto não publicado no E-commerce", t);
      }
      // The order outlives the batch: the number the server gives it is read back after the commit.
      qv::vendas::TPedido pedido;
      TPedidoTray link;
      qv::core::EmLote("Tpedido", [&] {
        // The person comes first because the order needs its code as the addressee. It is found or
        // created inside this batch, together with the order.
        const std::int64_t pessoa = InsereRetornaDadosPessoa(o.customer);
        // Looked up with find, since indexing the map would add the unknown status with progress 0
        // instead of showing that it has no link.
        const auto st = statusPorIdTray.find(o.idstatuspedido);
        const int andamento = st == statusPorIdTray.end() ? kStatusSemVinculo : st->second;
        // Progress 4 and 5 are the ones treated as paid. The order is then stored with
        // STATUSFINANCEIRO "R" and today as payment date, that is, the day of the import and not a
        // date from the platform.
        const bool recebido = andamento == 4 || andamento == 5;

        pedido.SetCampo("DESTIDENTIFICADO", Variant("S"));
        pedido.SetCampo("CODDESTINATARIO", Variant(pessoa));
        pedido.SetCampo("DATAEMISSAO", Variant(o.dataemissao));
        if (!o.dataentrega.IsZero()) pedido.SetCampo("DATAENTREGA", Variant(o.dataentrega));
        pedido.SetCampo("CODVENDEDOR", Variant(vendedor));
        pedido.SetCampo("STATUS", Variant(andamento == kStatusCancelado ? "C" : "N"));
        pedido.SetCampo("STATUSFINANCEIRO", Variant(recebido ? "R" : "N"));
        if (recebido) pedido.SetCampo("DATAPAGAMENTO", Variant(hoje));
        // The totals are the platform's own figures, not sums of the items below, so the stored
        // order keeps the amount the customer saw.
        pedido.SetCampo("VALORBRUTO", Variant(o.totalprodutos));
        pedido.SetCampo("DESCONTO", Variant(o.totaldesconto));
        pedido.SetCampo("VALORLIQUIDO", Variant(o.totalpedido));
        pedido.SetCampo("ACRESCIMO", Variant(o.totalacrescrimo));
        pedido.SetCampo("VALORFRETE", Variant(o.totalfrete));
        pedido.SetCampo("OBSERVACAO", Variant(o.observacaopedido));
        pedido.SetCampo("HORAPEDIDO", Variant(o.horaemissao));
        pedido.SetCampo("PESOTOTAL", Variant(CalculaPesoTotalPedido(o.productsold)));
        pedido.SetCampo("STATUSANDAMENTO", Variant(andamento));
        // Items are numbered from 1 in the order the platform lists them.
        int ordem = 0;
        for (const auto& p : o.productsold) {
          auto item = std::make_shared<qv::core::TClasseBase>("TPedidoItem");
          item->SetCampo("ORDEMITEM", Variant(++ordem));
          // Indexing cannot create an entry here: an order with an id missing from the map was
          // refused above.
          item->SetCampo("CODPRODUTO", Variant(produtoPorIdTray[p.idprodutotray]));
          item->SetCampo("QUANTIDADE", Variant(p.quantity));
          item->SetCampo("VALORUNITARIO", Variant(p.price));
          // The line totals are rounded after multiplying, never the unit price before it: 3 units
          // at 9.99 give 29.97. The item's weight further down stays unrounded.
          item->SetCampo("VALORLIQUIDO", Variant(API::Arredonda(p.quantity * p.price)));
          item->SetCampo("CUSTOUNITARIO", Variant(p.cost_price));
          item->SetCampo("VALORCUSTOTAL", Variant(API::Arredonda(p.quantity * p.cost_price)));
          item->SetCampo("CANCELADO", Variant("N"));
          item->SetCampo("ALTERA_ESTOQUE", Variant(alteraEstoque ? "S" : "N"));
          item->SetCampo("PESOTOTALITEM", Variant(p.weight * p.quantity));
          pedido.AddItem(item);
        }
        // The items have to be added by now, as the order is written with them. A validation
        // failure is raised by the next line, before any link is prepared.
        pedido.Insere();
        Verifica(pedido, "Erro ao gravar o pedido");

        // Filled only after Insere, because the link carries the order's CODIGO. ATUALIZADO starts
        // as "N" and becomes "S" in AtualizaPedidosDB once the order's data has been taken by the
        // platform.
        link.SetCampo("CODIGOPEDIDO", pedido.GetCampo("CODIGO"));
        link.SetCampo("CODIGOPEDIDOTRAY", Variant(o.idtraypedido));
        link.SetCampo("ATUALIZADO", Variant("N"));
        Grava(link, true);
      }, AppError("O servidor recusou a gravação do pedido."));
    } catch (const std::exception& e) {
      // Whatever stopped this order, a rule above, a validation or the server, ends up here as one
      // message.
      erros.push_back({o.idtraypedido, MensagemDe(e)});
    }
  }
}

// Returns the code of the person behind a platform customer, trying the cheapest certainty first:
// the stored link, then the register by CNPJ or CPF, and last a new person. Both later paths store
// the link, so the next order of the same customer ends at the first step.
std::int64_t TTray::InsereRetornaDadosPessoa(const TClienteDadosImportacao& c) {
  {
    TPessoaTray link;
    link.SetFiltro("CODIGOTRAY", qv::core::tcIgual, Variant(c.idclientetray));
    if (link.Read()) {
      // A link whose person code is missing or 0 is treated as no link, and the search goes on by
      // document.
      const std::int64_t codigo = link.GetCampo("CODIGOPESSOA").TryInt64().value_or(0);
      if (codigo != 0) return codigo;
    }
  }
  qv::registers::TPessoa pessoa;
  // Inactive persons have to be found as well, since the one found is made active again below;
  // otherwise the customer would be registered a second time.
  pessoa.FiltroAtivo = false;
  pessoa.SetCarregaSubClasses(false);
  // The CNPJ takes precedence: when the store sends both documents the CPF is not searched.
  if (!c.cnpj.empty()) pessoa.SetFiltro("CNPJ", qv::core::tcIgual, Variant(Cnpj(c.cnpj)));
  else pessoa.SetFiltro("CPF", qv::core::tcIgual, Variant(Cpf(c.cpf)));
  auto encontradas = pessoa.BDToList();
  if (encontradas.empty() || encontradas.front()->GetCampo("CODIGO").TryInt64().value_or(0) == 0)
    return CadastraNovaPessoa(c);
  // If more than one person has the document, the first one returned is used.
  auto& p = *encontradas.front();
  // The record is written only when one of the two flags changed. A supplier already active but
  // not yet a customer gets CLIENTE "S" and keeps the rest as it is.
  bool muda = false;
  for (const char* campo : {"ATIVA", "CLIENTE"})
    if (p.GetCampo(campo).AsString() != "S") {
      p.SetCampo(campo, Variant("S"));
      muda = true;
    }
  if (muda) {
    p.Atualiza();
    Verifica(p, "Erro ao gravar a pessoa");
  }
  const std::int64_t codigo = p.GetCampo("CODIGO").TryInt64().value_or(0);
  // Ties the platform's customer to the person found, so later imports no longer depend on the
  // document.
  TPessoaTray link;
  link.SetCampo("CODEMPRESA", Variant(Empresa()));
  link.SetCampo("CODIGOPESSOA", Variant(codigo));
  link.SetCampo("CODIGOTRAY", Variant(c.idclientetray));
  Grava(link, true);
  return codigo;
}

// Registers the customer as person, then legal or natural person, then main address, then link,
// because the last three carry the code of the first. It opens no batch of its own: it runs inside
// the order's batch, and an exception here refuses that order.
std::int64_t TTray::CadastraNovaPessoa(const TClienteDadosImportacao& c) {
  using qv::text::Maiusculas;
  // A filled CNPJ alone makes the customer a company, even if a CPF came too; the choice then
  // decides the checks, TIPOPESSOA and which role record is written.
  const bool juridica = !c.cnpj.empty();
  // Said plainly here rather than by the record's own check, with the number the store sent.
  if (juridica && !API::validaCNPJ(API::RemoveMascara(c.cnpj)))
    throw AppError("CNPJ do cliente inválido", c.cnpj + " (" + c.name + ")");
  if (!juridica && !API::validaCPF(Digitos(c.cpf)))
    throw AppError("CPF do cliente inválido", (c.cpf.empty() ? "não informado" : c.cpf) + " (" + c.name + ")");
  // A company without this name is refused before anything is written, as it becomes RAZAOSOCIAL
  // further down.
  if (juridica && c.company_name.empty()) throw AppError("Razão Social do cliente não informada", c.name);
  // The municipality by name (accents and case aside), else the one of the postal code.
  struct {
    // Zero means not found. The address below then leaves the corresponding code out instead of
    // writing 0.
    std::int64_t codigo = 0, codigopais = 0;
    std::string nome, uf, nomepais;
  } cidade;
  {
    std::unique_ptr<qv::data::DataSet> cds;
    CriaCamposCdsPesquisaCidadePais(cds);
    // The names go in upper case and without special characters to match the way they are
    // searched. The returned flag is not used, because the cursor is tested right after.
    PegaDadosCidadePais(*cds, Maiusculas(API::TrocaCaracterEspecial(c.city)), c.state,
                                                 Maiusculas(API::TrocaCaracterEspecial(c.country)));
    cds->First();
    if (!cds->Eof()) {
      cidade = {cds->FieldByName("CODIGO").AsInteger(), cds->FieldByName("CODIGOPAIS").AsInteger(),
                cds->FieldByName("NOME").AsString(), cds->FieldByName("UF").AsString(),
                cds->FieldByName("NOMEPAIS").AsString()};
    } else if (!Digitos(c.zip_code).empty()) {
      // Second attempt, made only if the postal code has digits. It gives a municipality code, and
      // the register supplies the name and state for it. If any step fails, what was not reached
      // stays zero or empty and the registration goes on to the address.
      qv::core::TCep cep;
      if (cep.BuscaCEP(Digitos(c.zip_code)) && !cep.Endereco.empty()) {
        qv::core::TClasseBase municipio("TMunicipio");
        if (municipio.Read(cep.Endereco.front()->CodigoMunicipio)) {
          cidade.codigo = municipio.GetCampo("CODIGO").TryInt64().value_or(0);
          cidade.nome = municipio.GetCampo("NOME").AsString();
          cidade.uf = municipio.GetCampo("UF").AsString();
          qv::core::TClasseBase pais("TPais");
          // A place found by postal code takes country 1058 whatever country the store sent, and
          // only if that country is in the register.
          if (pais.Read("1058")) {
            cidade.codigopais = 1058;
            cidade.nomepais = pais.GetCampo("NOME").AsString();
          }
        }
      }
    }
  }

  qv::registers::TPessoa p;
  // The code is reserved before the insert because the role record, the address and the link all
  // need it.
  const std::int64_t codigo = p.PegaFaixaGenerator(1).front();
  p.SetCampo("CODIGO", Variant(codigo));
  p.SetCampo("NOME", Variant(c.name));
  p.SetCampo("TIPOPESSOA", Variant(juridica ? "J" : "F"));
  // The main telephone falls back to the mobile. A customer who gave only a mobile number gets it
  // in both TELEFONE1 and CELULAR1.
  if (!c.phone.empty()) p.SetCampo("TELEFONE1", Variant(FormataTelefoneTray(c.phone)));
  else if (!c.cellphone.empty()) p.SetCampo("TELEFONE1", Variant(FormataTelefoneTray(c.cellphone)));
  if (!c.cellphone.empty()) p.SetCampo("CELULAR1", Variant(FormataTelefoneTray(c.cellphone)));
  for (const char* n : {"FORNECEDOR", "FUNCIONARIO", "FABRICANTE", "TRANSPORTADOR"}) p.SetCampo(n, Variant("N"));
  p.SetCampo("CLIENTE", Variant("S"));
  p.SetCampo("ATIVA", Variant("S"));
  p.SetCampo("DATAINCLUSAO", Variant(qv::data::Date::Hoje()));
  p.Insere();
  Verifica(p, "Erro ao gravar a pessoa");

  // From here on only one of the two role records is written, with the masked document that later
  // searches compare against.
  qv::core::TClasseBase papel(juridica ? "TPessoaJuridica" : "TPessoaFisica");
  papel.SetCampo("CODPESSOA", Variant(codigo));
  if (juridica) {
    papel.SetCampo("CNPJ", Variant(Cnpj(c.cnpj)));
    papel.SetCampo("INSCRICAOESTADUAL", Variant(c.state_inscription));
    papel.SetCampo("RAZAOSOCIAL", Variant(c.company_name));
  } else {
    papel.SetCampo("CPF", Variant(Cpf(c.cpf)));
    papel.SetCampo("REGISTROGERAL", Variant(c.rg));
  }
  papel.Insere();
  Verifica(papel, juridica ? "Erro ao gravar a pessoa jurídica" : "Erro ao gravar a pessoa física");

  qv::registers::TPessoaEndereco e;
  e.SetCampo("DESCRICAO", Variant("PRINCIPAL"));
  e.SetCampo("ENDERECOPRINCIPAL", Variant(true));
  e.SetCampo("CODPESSOA", Variant(codigo));
  e.SetCampo("LOGRADOURO", Variant(Maiusculas(c.address)));
  e.SetCampo("COMPLEMENTOENDERECO", Variant(Maiusculas(c.complement)));
  e.SetCampo("CEP", Variant(Cep(c.zip_code)));
  e.SetCampo("NUMERO", Variant(c.number));
  e.SetCampo("BAIRRO", Variant(Maiusculas(c.neighborhood)));
  // The municipality and the country are written separately, since the postal code route can find
  // the first without the second.
  if (cidade.codigo > 0) e.SetCampo("CODMUNICIPIO", Variant(cidade.codigo));
  e.SetCampo("UF", Variant(cidade.uf));
  if (cidade.codigopais > 0) e.SetCampo("CODPAIS", Variant(cidade.codigopais));
  e.Insere();
  // Checked by hand instead of through Verifica so the message can add the store's city and state.
  // They are added only when no municipality was found, the case in which the user needs to know
  // what name failed to match.
  if (!e.Ferro().empty())
    throw AppError("Endereço do cliente inválido", e.Ferro().front() + (cidade.codigo > 0 ? "" : " (município não encontrado: " +
                                                                                          c.city + "/" + c.state + ")"));

  TPessoaTray link;
  link.SetCampo("CODEMPRESA", Variant(Empresa()));
  link.SetCampo("CODIGOPESSOA", Variant(codigo));
  link.SetCampo("CODIGOTRAY", Variant(c.idclientetray));
  Grava(link, true);
  return codigo;
}

// ---------------------------------------------------------------- statuses

TStatusPedidoDadosTray TTray::StatusPedidoDados(int codigo, const std::string& descricao, const std::string& prefixo) {
  // Built once and kept for later calls. The colours go by the company's progress code, not by the
  // platform's status id.
  static const std::map<int, const char*> kCores = {{1, "#000000"}, {2, "#FF0000"}, {3, "#87CEFA"}, {4, "#0000FF"},
                                                    {5, "#008000"}, {6, "#00FF00"}, {7, "#FFFF00"}, {8, "#FFD700"}};
  TStatusPedidoDadosTray s;
  s.codigostatuspedido = codigo;
  // Only the name sent to the platform carries the prefix; the description stays as the company
  // wrote it. With prefix "LOJA -" and "Aprovado" the status is "LOJA -Aprovado".
  s.status = prefixo + descricao;
  s.description = descricao;
  const auto cor = kCores.find(codigo);
  // A code outside the table gets an empty colour, and the document then goes without that member.
  s.backgroud = cor == kCores.end() ? "" : cor->second;
  s.padraodefault = 1;
  s.typestatus = codigo == kStatusCancelado ? "canceled" : "open";
  return s;
}

// Gives the configured prefix only when the logged company is the one whose CNPJ is in the
// settings; any other company gets an empty prefix. Both numbers are compared without their mask,
// so differing punctuation does not matter.
std::string TTray::PrefixoStatusEmpresa() {
  const auto padroes = qv::app::PadroesConfiguracaoAtual();
  const std::string propria = qv::core::API::RemoveMascara(padroes.cnpjEmpresaPropria);
  const qv::core::TDAOConexao* dao = qv::core::TDAOConexao::Instancia();
  // The test for an empty configured CNPJ comes first: without it, a company with no CNPJ would
  // equal an unset one and receive the prefix.
  if (propria.empty() || !dao || qv::core::API::RemoveMascara(dao->CampoEmpresa("CNPJ")) != propria) return {};
  // As set: the name follows it directly ("QUORVANE -Aprovado").
  return padroes.prefixoStatusEcommerce;
}

// Turns the rows returned by the query into the records CadastraStatusPedidoTray sends, with the
// same prefix on each. No rows gives an empty list.
std::vector<TStatusPedidoDadosTray> TTray::StatusPedidoParaCadastro(const std::string& prefixo) {
  qv::data::DataSet inserir;
  qv::vendas::TPedidoStatusAndamento().PesquisaPedidoStatusAndamentoInserir(inserir);
  std::vector<TStatusPedidoDadosTray> lista;
  for (inserir.First(); !inserir.Eof(); inserir.Next())
    lista.push_back(StatusPedidoDados(qv::text::Estreito<int>(inserir.FieldByName("CODIGO").AsInteger(), "CODIGO"),
                                      inserir.FieldByName("DESCRICAO").AsString(), prefixo));
  return lista;
}

// Sends the statuses one by one and stores the links of the accepted ones in a single write
// afterwards. True requires that the sending was not interrupted, at least one status was accepted
// and erros is empty, so an empty list gives false and so do errors already present when the
// caller passes erros in.
bool TTray::CadastraStatusPedidoTray(const std::vector<TStatusPedidoDadosTray>& lista,
                                     std::vector<TStatusPedidoCadastroAtualizacaoErro>& erros) {
  std::vector<TStatusPedidoCadastroTrayRetorno> aceitos;
  const int empresa = static_cast<int>(Empresa());
  bool interrompido = false;
  // Left unstored, the accepted statuses would be refused as existing at every later opening.
  const auto envia = [&] {
        for (const auto& s : lista) {
          const auto doc = PreencheJsonStatusPedidoTray(s);
          const auto r = Requisita({"POST", "/orders/statuses/?", {}, &doc, "JsonEnvio_CadastroStatusPedido",
                                    "JsonRetorno_CadastroStatusPedido", "JsonRetorno_CadastroStatusPedido_Erro", {}});
          if (r.Sucesso()) {
            aceitos.push_back({s.codigostatuspedido, LeIdTray(ExigeJson(r)), empresa});
            continue;
          }
          // A refusal whose cause can be read concerns that status alone: it is noted and the next
          // one is sent.
          const auto causa = r.json ? CausaStatusTray(*r.json) : std::nullopt;
          // Without a readable cause the failure may not concern this status, so the rest are not
          // sent. It returns rather than throws: the links are still written, and the caller
          // learns of it through the false result, with no entry in erros.
          if (!causa) {
            interrompido = true;
            return;
          }
          erros.push_back({TraduzMensagemRetornoTray(*causa), s.codigostatuspedido, s.status});
        }
  };
  const auto vincula = [&] {
        // The links go in one batch, so a failure means none can be taken as stored and each
        // accepted status gets its message. The inner loop only recovers the status name, which
        // the accepted entry does not carry; the platform's id is put in the text.
        if (!aceitos.empty() && !InsereStatusPedidoCadastradoDB(aceitos))
          for (const auto& a : aceitos)
            for (const auto& s : lista)
              if (s.codigostatuspedido == a.codigostatuspedido)
                erros.push_back({"Aceito pelo E-commerce (id " + std::to_string(a.idtray) +
                                     "), mas o vínculo não foi gravado.",
                                 s.codigostatuspedido, s.status});
  };
  EnviaEVincula(envia, vincula);
  return !interrompido && !aceitos.empty() && erros.empty();
}

// One batch for the whole list: the first record that fails validation ends it and the result is
// false.
bool TTray::InsereStatusPedidoCadastradoDB(const std::vector<TStatusPedidoCadastroTrayRetorno>& lista) {
  return EmLote("TPedidoStatusAndamentoTray", [&] {
    for (const auto& a : lista) {
      TPedidoStatusAndamentoTray l;
      l.SetCampo("CODEMPRESA", Variant(a.codigoempresa));
      l.SetCampo("CODIGOPEDIDOSTATUS", Variant(a.codigostatuspedido));
      l.SetCampo("CODIGOTRAY", Variant(a.idtray));
      Grava(l, true);
    }
  });
}

// ---------------------------------------------------------------- updates

std::vector<TPedidoDadosAtualizacao> TTray::MontaPedidosAtualizacao(qv::data::DataSet& cds) {
  // Folds the joined rows, one per payment, into one entry per order. Rows with codes 10, 10 and
  // 11 give two entries, the first with two payments.
  std::vector<TPedidoDadosAtualizacao> r;
  // Only the previous code is remembered, so the rows of one order must come together. If they
  // were interleaved, as in 10, 11, 10, order 10 would be opened twice.
  std::int64_t anterior = -1;
  auto data = [&](const char* n) {
    // A null date becomes the zero Date, the value that the document builders test to leave a date
    // out.
    const auto& f = cds.FieldByName(n);
    return f.IsNull() ? qv::data::Date() : f.AsDate();
  };
  for (cds.First(); !cds.Eof(); cds.Next()) {
    const std::int64_t codigo = cds.FieldByName("CODIGO").AsInteger();
    if (codigo != anterior) {
      anterior = codigo;
      TPedidoDadosAtualizacao p;
      p.idpedidotray = qv::text::Estreito<int>(cds.FieldByName("IDPEDIDOTRAY").AsInteger(), "IDPEDIDOTRAY");
      auto& d = p.dadospedidoatualizacao;
      d.status_id = qv::text::Estreito<int>(cds.FieldByName("STATUSTRAY").AsInteger(), "STATUSTRAY");
      d.sending_code = cds.FieldByName("CODIGOENVIO").AsString();
      d.sending_date = data("DATAENVIO");
      d.payment_date = data("DATAPAGAMENTO");
      auto& n = p.dadosnotafiscalatualizacao;
      n.issue_date = data("DATANFE");
      const auto numero = cds.FieldByName("NUMERONFE").AsInteger();
      // A null or zero number becomes an empty string, which is how AtualizaPedidoTray knows that
      // the order has no invoice to send.
      n.number = cds.FieldByName("NUMERONFE").IsNull() || numero == 0 ? "" : std::to_string(numero);
      n.serie = cds.FieldByName("SERIENFE").IsNull() ? "" : cds.FieldByName("SERIENFE").AsString();
      n.value = cds.FieldByName("TOTALNFE").AsFloat();
      n.key = cds.FieldByName("CHAVEACESSO").AsString();
      n.xml_danfe = cds.FieldByName("XMLNFE").AsString();
      r.push_back(std::move(p));
    }
    // The payments are left-joined: an order without one gives a row without a method.
    if (cds.FieldByName("NOMETIPOPAGAMENTO").IsNull()) continue;
    // The payment belongs to the order opened by this row or by an earlier one. Its date is the
    // row's DATAPAGAMENTO, and the payment document prefers the order's own date when there is
    // one.
    r.back().dadospagamentoatualizacao.push_back({data("DATAPAGAMENTO"), cds.FieldByName("NOMETIPOPAGAMENTO").AsString(),
                                                  cds.FieldByName("DESCRICAOPAGAMENTO").AsString(),
                                                  cds.FieldByName("VALOR").AsFloat()});
  }
  return r;
}

bool TTray::AtualizaPedidoTray(const std::vector<TPedidoDadosAtualizacao>& lista,
                               std::vector<TPedidoAtualizacaoErro>& erros) {
  // False only for an empty list; refusals are reported in erros and the method still returns
  // true.
  if (lista.empty()) return false;
  std::vector<TPedidoStatusAtualizacaoDB> atualizados;
  for (const auto& p : lista) {
    const std::string id = std::to_string(p.idpedidotray);
    // The platform's copy is read before anything is sent, because its counts of payments and
    // invoices decide what is still missing there. An order that cannot be read is noted and
    // nothing of it is sent.
    const auto r = RequisitaRepetindo403({"GET", "/orders/" + id + "/complete?", {}, nullptr, {}, {},
                                          "JsonRetorno_PedidoCompleto_Erro", id});
    if (!r.Sucesso()) {
      erros.push_back({p.idpedidotray, "O E-commerce não devolveu o pedido: " + MensagemErro(r)});
      continue;
    }
    const json& j = ExigeJson(r);
    const TPedidoDadosImportacao naPlataforma = LePedidoCompletoTray(j);
    // Progress and sending data go first. If they are refused, the payments and the invoice of
    // this order are not tried and it stays unmarked.
    if (const auto recusa = EnviaDadosPedido(p.idpedidotray, p.dadospedidoatualizacao); !recusa.Sucesso()) {
      erros.push_back({p.idpedidotray, "O E-commerce recusou o andamento e o envio: " + MensagemErro(recusa)});
      continue;
    }
    // Marked only when every part sent was taken: a refused payment or invoice goes again next time,
    // and the platform's copy then says whether it still lacks it.
    bool tudo = true;
    // All or nothing: with one payment on the platform and two here, none is sent, since the
    // comparison is by count and not by payment.
    if (naPlataforma.quantidadepagamentos == 0 && !p.dadospagamentoatualizacao.empty()) {
      // Built here only to see whether any line survives the method and date rules;
      // EnviaPagamentos builds its own. With nothing left there is no request, and the order can
      // still be marked.
      const auto doc = PreencheJsonPagamentoPedidoTray(p.idpedidotray, p);
      if (!doc.Membros().empty())
        if (const auto recusa = EnviaPagamentos(p.idpedidotray, p); !recusa.Sucesso()) {
          tudo = false;
          erros.push_back({p.idpedidotray, "O E-commerce recusou os pagamentos: " + MensagemErro(recusa)});
        }
    }
    // The same rule for the invoice: it goes only if the platform has none and the order has a
    // number. A refused payment does not hold it back.
    if (naPlataforma.quantidadenotas == 0 && !p.dadosnotafiscalatualizacao.number.empty())
      if (const auto recusa = EnviaNotaFiscal(p.idpedidotray, p.dadosnotafiscalatualizacao); !recusa.Sucesso()) {
        tudo = false;
        erros.push_back({p.idpedidotray, "O E-commerce recusou a NF-e: " + MensagemErro(recusa)});
      }
    if (tudo) atualizados.push_back({p.idpedidotray});
  }
  // The marks are written together after the last order has been sent. If that fails, each order
  // taken gets a message saying so, because it will still appear as pending.
  if (!atualizados.empty() && !AtualizaPedidosDB(atualizados))
    for (const auto& a : atualizados)
      erros.push_back({a.idpedidotray, "Aceito pelo E-commerce, mas a marca de atualizado não foi gravada."});
  return true;
}

// Returns the whole answer so the caller can show why the platform refused. The request holds only
// the address of doc, which must therefore stay alive until Requisita returns.
TTray::TRespostaTray TTray::EnviaDadosPedido(int id, const TPedidoDadosPedidoAtualizacao& dados) {
  const auto doc = PreencheJsonAtualizacaoPedidoTray(dados);
  const std::string s = std::to_string(id);
  return Requisita({"PUT", "/orders/" + s + "?", {}, &doc, "JsonEnvio_AtualizacaoPedido_",
                    "JsonRetorno_AtualizacaoPedido_", "JsonRetorno_Atualizacao_ErroPedido_", s});
}

// The address does not name the order; the platform learns it from the order_id inside each
// payment of the document.
TTray::TRespostaTray TTray::EnviaPagamentos(int id, const TPedidoDadosAtualizacao& pedido) {
  const auto doc = PreencheJsonPagamentoPedidoTray(id, pedido);
  const std::string s = std::to_string(id);
  return Requisita({"POST", "/payments/?", {}, &doc, "JsonEnvio_AtualizacaoPagamentoPedido_",
                    "JsonRetorno_AtualizacaoPagamentoPedido_", "JsonRetorno_Atualizacao_Erro_PagamentoPedido_", s});
}

// Sends whatever it is given, with no check of the number; AtualizaPedidoTray makes that check
// before calling.
TTray::TRespostaTray TTray::EnviaNotaFiscal(int id, const TPedidoDadosNotaFiscalAtualizacao& nota) {
  const auto doc = PreencheJsonNotaFiscalPedidoTray(nota);
  const std::string s = std::to_string(id);
  return Requisita({"POST", "/orders/" + s + "/invoices/?", {}, &doc, "JsonEnvio_AtualizacaoNotaFiscalPedido_",
                    "JsonRetorno_AtualizacaoNotaFiscalPedido_", "JsonRetorno_Atualizacao_Erro_NotaFiscalPedido_", s});
}

// This and the two methods below reduce the answer to yes or no, for callers that do not need the
// reason of a refusal.
bool TTray::AtualizaDadosPedidoTray(int id, const TPedidoDadosPedidoAtualizacao& dados) {
  return EnviaDadosPedido(id, dados).Sucesso();
}

bool TTray::CadastraDadosPagamentoPedidoTray(int id, const TPedidoDadosAtualizacao& pedido) {
  return EnviaPagamentos(id, pedido).Sucesso();
}

bool TTray::CadastraDadosNotaFiscalPedidoTray(int id, const TPedidoDadosNotaFiscalAtualizacao& nota) {
  return EnviaNotaFiscal(id, nota).Sucesso();
}

// Marks the orders the platform took, going from the platform's id to the company's order code and
// from there to its link. The map is loaded before the batch opens.
bool TTray::AtualizaPedidosDB(const std::vector<TPedidoStatusAtualizacaoDB>& lista) {
  // The link has no company: the logged company's imported orders say which links are its own.
  std::map<int, std::int64_t> pedidoPorIdTray;
  qv::data::DataSet integrados;
  qv::vendas::TPedido().PesquisaPedidoIntegradosTray(integrados);
  for (integrados.First(); !integrados.Eof(); integrados.Next())
    pedidoPorIdTray[qv::text::Estreito<int>(integrados.FieldByName("IDPEDIDOTRAY").AsInteger(), "IDPEDIDOTRAY")] =
        integrados.FieldByName("CODIGO").AsInteger();
  return EmLote("TPedidoTray", [&] {
    for (const auto& a : lista) {
      const auto it = pedidoPorIdTray.find(a.idpedidotray);
      // An id that is not among this company's imported orders is passed over without failing the
      // batch, so true does not prove that every id in the list was marked.
      if (it == pedidoPorIdTray.end()) continue;
      TPedidoTray l;
      l.SetFiltro("CODIGOPEDIDO", qv::core::tcIgual, Variant(it->second));
      if (!l.Read()) continue;
      l.SetCampo("ATUALIZADO", Variant("S"));
      // False asks for an update of the link just read; its validation message would end the batch
      // and leave the method answering false.
      Grava(l, false);
    }
  });
}

}  // namespace qv::ecommerce
