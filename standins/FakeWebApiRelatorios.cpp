/*
 * Draws report pages for the fake web API from rows of the install's database instead of from the
 * request alone. DesenhaRelatoriosDoBanco opens one connection and registers a drawer per report
 * name, and the drawers share that connection. When a request arrives, its drawer reads the
 * filters, runs one query limited to the session's company or its network, and joins each row into
 * a line of a ReportPage. An absent filter travels to the SQL as an empty string, which most
 * conditions read as "do not filter". The queries and the code that prints them agree by column
 * position, so a change to a SELECT list must be carried to the indexes that read it.
 */
#include "standins/FakeWebApiRelatorios.h"

#include "standins/Fakes.h"

#include "platform/text/MascaraNumero.h"
#include "platform/text/Numero.h"

#include <libpq-fe.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qvfakes {

namespace {

// One connection, one request at a time: the fake's server answers on several threads.
struct Banco {
  // Owned by this struct and set once, before a drawer is registered. The destructor closes it
  // when the last drawer holding the shared Banco is gone.
  PGconn* con = nullptr;
  std::mutex mutex;
  ~Banco() {
    if (con) PQfinish(con);
  }
  // Runs one query with its values bound in order as $1, $2 and so on, and copies the result out
  // as text. A NULL column comes back as an empty string, since PQgetvalue gives "" for it. A
  // failed query gives no rows, just like a query that finds nothing, so the page is then empty.
  std::vector<std::vector<std::string>> Linhas(const char* sql, const std::vector<std::string>& valores) {
    // Held until the rows are copied, because a libpq connection must not be used by two threads
    // at once and the reset below replaces its state.
    std::lock_guard lock(mutex);
    // Reconnects with the original parameters if the database went away since the last request. If
    // that fails too, the query below fails and the caller gets no rows.
    if (PQstatus(con) != CONNECTION_OK) PQreset(con);
    // These pointers lead into the strings of valores, which outlive the call to PQexecParams.
    std::vector<const char*> v;
    for (const auto& s : valores) v.push_back(s.c_str());
    // No parameter types are given, so the server infers them from the SQL, which is why the
    // queries write casts such as $2::text. The final 0 asks for results as text, as PQgetvalue is
    // read below.
    PGresult* r = PQexecParams(con, sql, static_cast<int>(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    std::vector<std::vector<std::string>> linhas;
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
      for (int i = 0; i < PQntuples(r); ++i) {
        linhas.emplace_back();
        for (int c = 0; c < PQnfields(r); ++c) linhas.back().emplace_back(PQgetvalue(r, i, c));
      }
    // Must come after the copying, as the values PQgetvalue returned belong to the result.
    PQclear(r);
    return linhas;
  }
};

// The network of the company whose CNPJ ($1) the session was opened with, its digits compared.
constexpr const char* kRedeDaSessao =
    "(SELECT emp_cd_rede FROM public.empresa WHERE regexp_replace(emp_ds_cnpj, '\\D', '', 'g') = "
    "regexp_replace($1::text, '\\D', '', 'g') ORDER BY emp_cd_empresa LIMIT 1)";

// The company whose CNPJ ($1) the session was opened with.
constexpr const char* kEmpresaDaSessao =
    "(SELECT emp_cd_empresa FROM public.empresa WHERE regexp_replace(emp_ds_cnpj, '\\D', '', 'g') = "
    "regexp_replace($1::text, '\\D', '', 'g') ORDER BY emp_cd_empresa LIMIT 1)";

// The first parameter of that name wins. An absent one gives an empty string, the same as one sent
// empty, and the queries rely on this to switch a filter off.
std::string Valor(const FakeWebApi::ReportRequest& pedido, const std::string& nome) {
  for (const auto& [n, v] : pedido.params)
    if (n == nome) return v;
  return {};
}
// Removes the operator a filter value starts with: "in=CLIENTES,FORNECEDORES" with prefix "in="
// gives "CLIENTES,FORNECEDORES". A value without the prefix gives an empty string, not the value
// unchanged.
std::string SemPrefixo(const std::string& valor, const std::string& prefixo) {
  return valor.rfind(prefixo, 0) == 0 ? valor.substr(prefixo.size()) : std::string();
}

// "/report/customer-relationship": the people of the session's company's network in the ticked
// roles (none ticked: nobody), of one kind, of one state and carrying every tag named, ordered as
// asked; the detailed layout adds the address and the phone.
FakeWebApi::ReportPage RelacaoClientes(Banco& banco, const FakeWebApi::ReportRequest& pedido) {
  const std::string papeis = SemPrefixo(Valor(pedido, "classification"), "in=");
  const std::string ordem = Valor(pedido, "orderBy");
  // Positions in the SELECT list below: 1 the external code, 2 the name, 3 the CPF or CNPJ, 4 the
  // state registration. The code breaks ties, and an unknown order falls back to it. They are
  // joined into the SQL as text because a bound parameter in ORDER BY would be a constant, not a
  // column, so moving a column means changing these numbers.
  const char* ordenacao = ordem == "NAME"       ? "2, 1"
                          : ordem == "CNPJ_CPF" ? "3, 1"
                          : ordem == "IE_RG"    ? "4, 1"
                                                : "1";
  // The tag test asks that the requested list be contained in the person's own, both in capitals
  // and with ", " reduced to ",". Asking for "vip,atacado" finds a person tagged "Atacado, VIP,
  // Sul" but not one tagged only "VIP", nor one without tags. The state comes from the main
  // address, so a person without one appears only when no state is asked.
  const std::string sql =
      "SELECT COALESCE(p.pes_cd_codigo_externo, 0), p.pes_ds_nome, "
      "COALESCE(CASE WHEN p.pes_fl_tipopessoa = 'F' THEN f.pfi_ds_cpf ELSE j.pju_ds_cnpj END, ''), "
      "COALESCE(CASE WHEN p.pes_fl_tipopessoa = 'F' THEN f.pfi_ds_ie ELSE j.pju_ds_inscricaoestadual END, ''), "
      "COALESCE(e.municipio, ''), COALESCE(e.uf, ''), "
      "trim(concat_ws(', ', e.logradouro, e.numero::text, e.bairro)), COALESCE(p.pes_ds_telefone1, '') "
      "FROM public.pessoa p "
      "LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa "
      "LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = p.pes_cd_pessoa "
      "LEFT JOIN public.pessoaenderecoprincipal e ON e.codigopessoa = p.pes_cd_pessoa "
      "WHERE p.pes_cd_rede = " + std::string(kRedeDaSessao) + " "
      "AND COALESCE(p.pes_fl_ativo, 'S') = 'S' "
      "AND ((p.pes_fl_cliente = 'S' AND 'CLIENTES' = ANY($2::text[])) "
      "  OR (p.pes_fl_funcionario = 'S' AND 'FUNCIONARIOS' = ANY($2::text[])) "
      "  OR (p.pes_fl_fabricante = 'S' AND 'FABRICANTES' = ANY($2::text[])) "
      "  OR (p.pes_fl_fornecedor = 'S' AND 'FORNECEDORES' = ANY($2::text[])) "
      "  OR (p.pes_fl_transportador = 'S' AND 'TRANSPORTADORES' = ANY($2::text[]))) "
      "AND ($3::text = '' OR p.pes_fl_tipopessoa = $3::text) AND ($4::text = '' OR e.uf = $4::text) "
      "AND ($5::text = '' OR string_to_array(upper($5::text), ',') <@ "
      "  string_to_array(upper(replace(COALESCE(p.pes_tx_tag, ''), ', ', ',')), ',')) "
      "ORDER BY " + std::string(ordenacao);
  // The roles become a PostgreSQL array literal: "in=CLIENTES,FORNECEDORES" arrives as
  // {CLIENTES,FORNECEDORES}. With no role it is {}, which no role matches.
  const auto linhas = banco.Linhas(sql.c_str(), {pedido.empresa, "{" + papeis + "}", Valor(pedido, "typePerson"),
                                                 Valor(pedido, "uf"), SemPrefixo(Valor(pedido, "tags"), "<@")});
  const bool detalhado = Valor(pedido, "typeReport") == "DETAILED";
  FakeWebApi::ReportPage pagina{"Relação de Clientes", {}};
  for (const auto& l : linhas) {
    // The slash is written only when there is a state, so a row reads "Campinas/SP" or just
    // "Campinas".
    std::string linha = l[0] + "  " + l[1] + "  " + l[2] + "  " + l[3] + "  " + l[4] + (l[5].empty() ? "" : "/" + l[5]);
    if (detalhado) linha += "  " + l[6] + "  " + l[7];
    pagina.lines.push_back(linha);
  }
  // The total is added only under rows, so a report that found nothing keeps an empty list of
  // lines.
  if (!pagina.lines.empty()) pagina.lines.push_back("Total de registros: " + std::to_string(linhas.size()));
  return pagina;
}

// "/report/birthdays": the people of the session's company's network of one role (TODOS: any) born
// in the current month, in the month named (the service's names, "MARCO" without its cedilla) or in
// any month (ANUAL), by month and day.
FakeWebApi::ReportPage Aniversariantes(Banco& banco, const FakeWebApi::ReportRequest& pedido) {
  // In calendar order, since the position plus one is the month number sent to the query.
  static const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                       "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
  const std::string periodo = Valor(pedido, "period");
  // One number carries the three choices to the query: 0 for any month, -1 for the current one and
  // 1 to 12 for a named one. "MARCO" is at position 2, so it is sent as "3". A name not in the
  // table leaves 0, so every month is listed.
  std::string mes = "0";  // any
  if (periodo == "ATUAL") mes = "-1";
  if (periodo == "MES_ESPECIFICO")
    for (int i = 0; i < 12; ++i)
      if (Valor(pedido, "month") == kMeses[i]) mes = std::to_string(i + 1);
  // The inner join leaves out companies and people with no birth date. The order uses month and
  // day without the year, so someone born on 02/03/2001 comes before someone born on 15/03/1990.
  // The current month is taken in São Paulo time, so it does not turn early when the server's
  // clock runs on UTC.
  const std::string sql =
      "SELECT to_char(f.pfi_dt_nascimento, 'DD/MM'), COALESCE(p.pes_cd_codigo_externo, 0), p.pes_ds_nome, "
      "COALESCE(p.pes_ds_telefone1, '') FROM public.pessoa p "
      "JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa AND f.pfi_dt_nascimento IS NOT NULL "
      "WHERE p.pes_cd_rede = " + std::string(kRedeDaSessao) + " "
      "AND COALESCE(p.pes_fl_ativo, 'S') = 'S' "
      "AND ($2::text = 'TODOS' OR ($2::text = 'CLIENTES' AND p.pes_fl_cliente = 'S') "
      "  OR ($2::text = 'FUNCIONARIOS' AND p.pes_fl_funcionario = 'S') "
      "  OR ($2::text = 'FORNECEDORES' AND p.pes_fl_fornecedor = 'S')) "
      "AND ($3::int = 0 OR extract(month FROM f.pfi_dt_nascimento) = CASE WHEN $3::int = -1 THEN "
      "  extract(month FROM (now() AT TIME ZONE 'America/Sao_Paulo')) ELSE $3::int END) "
      "ORDER BY extract(month FROM f.pfi_dt_nascimento), extract(day FROM f.pfi_dt_nascimento), 3";
  const auto linhas = banco.Linhas(sql.c_str(), {pedido.empresa, Valor(pedido, "type").empty() ? "TODOS" : Valor(pedido, "type"), mes});
  FakeWebApi::ReportPage pagina{"Aniversariantes do mês", {}};
  for (const auto& l : linhas) pagina.lines.push_back(l[0] + "  " + l[1] + "  " + l[2] + "  " + l[3]);
  if (!pagina.lines.empty()) pagina.lines.push_back("Total de registros: " + std::to_string(linhas.size()));
  return pagina;
}

// The "gte=" and "lte=" bounds a range filter sends under one name, as dates (empty: no bound).
std::pair<std::string, std::string> Faixa(const FakeWebApi::ReportRequest& pedido, const std::string& nome) {
  // Each bound is filled independently, so a range may be open at either end. If a bound is sent
  // twice, the last one wins.
  std::pair<std::string, std::string> f;
  for (const auto& [n, v] : pedido.params) {
    if (n != nome) continue;
    // Skips the four characters of the operator and keeps at most ten, the length of a YYYY-MM-DD
    // date: "gte=2024-03-01T00:00:00" gives "2024-03-01".
    if (v.rfind("gte=", 0) == 0) f.first = v.substr(4, 10);
    if (v.rfind("lte=", 0) == 0) f.second = v.substr(4, 10);
  }
  return f;
}

// "/report/sales-last-3months": each product the company's orders sold in this month and the two
// before it (cancelled orders and items aside), its quantity per month, of one product or group when
// asked (their keys).
FakeWebApi::ReportPage VendasUltimos3Meses(Banco& banco, const FakeWebApi::ReportRequest& pedido) {
  // The month windows hang from atual, the first day of this month. On 15 March it is 1 March: the
  // WHERE starts at 1 January, the first sum takes what is before 1 February, the second February
  // and the third March onwards. NULLIF turns an empty key into NULL before the cast, because SQL
  // does not promise to test the left side of an OR first and casting '' to bigint is an error.
  const std::string sql =
      "WITH m AS (SELECT date_trunc('month', (now() AT TIME ZONE 'America/Sao_Paulo')::date)::date AS atual) "
      "SELECT COALESCE(pr.pro_cd_codigo_externo, 0), pr.pro_ds_nome, "
      "to_char(sum(i.pei_vl_quantidade) FILTER (WHERE p.ped_dt_emissao < m.atual - interval '1 month'), 'FM9999990.000'), "
      "to_char(sum(i.pei_vl_quantidade) FILTER (WHERE p.ped_dt_emissao >= m.atual - interval '1 month' AND "
      "  p.ped_dt_emissao < m.atual), 'FM9999990.000'), "
      "to_char(sum(i.pei_vl_quantidade) FILTER (WHERE p.ped_dt_emissao >= m.atual), 'FM9999990.000') "
      "FROM m, public.pedido p JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido "
      "JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto "
      "WHERE p.ped_cd_empresa = " + std::string(kEmpresaDaSessao) + " AND COALESCE(p.ped_fl_status, 'N') <> 'C' "
      "AND COALESCE(i.pei_fl_cancelado, 'N') <> 'S' AND p.ped_dt_emissao >= m.atual - interval '2 months' "
      "AND ($2::text = '' OR pr.pro_cd_produto = NULLIF($2::text, '')::bigint) "
      "AND ($3::text = '' OR pr.pro_cd_grupo = NULLIF($3::text, '')::bigint) "
      "GROUP BY 1, 2 ORDER BY 2";
  // The product filter is compared with the internal key, while the printed line shows the
  // external code.
  const auto linhas = banco.Linhas(sql.c_str(), {pedido.empresa, Valor(pedido, "productCode"), Valor(pedido, "group")});
  FakeWebApi::ReportPage pagina{"Produtos vendidos nos últimos 3 meses", {}};
  // A month without sales sums to NULL, which arrives as an empty string and is printed as 0.
  for (const auto& l : linhas)
    pagina.lines.push_back(l[0] + "  " + l[1] + "  " + (l[2].empty() ? "0" : l[2]) + "  " + (l[3].empty() ? "0" : l[3]) +
                           "  " + (l[4].empty() ? "0" : l[4]));
  return pagina;
}

// "/report/latest-purchases": each product's latest inbound invoice of the company within the issue
// and entry ranges sent, of one product, supplier or group when asked, of active or inactive
// products (status S/N; none: both).
FakeWebApi::ReportPage UltimasCompras(Banco& banco, const FakeWebApi::ReportRequest& pedido) {
  const auto [emissaoDe, emissaoAte] = Faixa(pedido, "issuanceDate");
  const auto [entradaDe, entradaAte] = Faixa(pedido, "entryDate");
  // DISTINCT ON keeps the first row of each product in the ORDER BY, hence the latest entry date
  // and, on the same date, the highest invoice key. The filters act before that choice, so with a
  // supplier asked the line is the latest purchase from that supplier, even if another sold the
  // product later. PostgreSQL requires the ORDER BY to begin with the DISTINCT ON column, so the
  // lines come out by product key.
  const std::string sql =
      "SELECT DISTINCT ON (pr.pro_cd_produto) COALESCE(pr.pro_cd_codigo_externo, 0), pr.pro_ds_nome, "
      "to_char(n.nen_dt_entrada, 'DD/MM/YYYY'), n.nen_cd_numero, COALESCE(f.pes_ds_nome, ''), "
      "to_char(i.nei_qt_quantidade, 'FM9999990.000'), to_char(i.nei_vl_totalliquido, 'FM9999999990.00') "
      "FROM public.nota_entrada n JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = n.nen_cd_nota_entrada "
      "JOIN public.produto pr ON pr.pro_cd_produto = i.nei_cd_produto "
      "LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = n.nen_cd_fornecedor "
      "WHERE n.nen_cd_empresa = " + std::string(kEmpresaDaSessao) + " "
      "AND ($2::text = '' OR n.nen_dt_emissao >= $2::date) AND ($3::text = '' OR n.nen_dt_emissao <= $3::date) "
      "AND ($4::text = '' OR n.nen_dt_entrada >= $4::date) AND ($5::text = '' OR n.nen_dt_entrada <= $5::date) "
      "AND ($6::text = '' OR pr.pro_cd_produto = NULLIF($6::text, '')::bigint) "
      "AND ($7::text = '' OR n.nen_cd_fornecedor = NULLIF($7::text, '')::bigint) "
      "AND ($8::text = '' OR pr.pro_cd_grupo = NULLIF($8::text, '')::bigint) "
      "AND ($9::text = '' OR COALESCE(pr.pro_fl_ativo, 'S') = $9::text) "
      "ORDER BY pr.pro_cd_produto, n.nen_dt_entrada DESC, n.nen_cd_nota_entrada DESC";
  // The order must follow $1 to $9 in the query.
  const auto linhas =
      banco.Linhas(sql.c_str(), {pedido.empresa, emissaoDe, emissaoAte, entradaDe, entradaAte, Valor(pedido, "productid"),
                                 Valor(pedido, "supplierId"), Valor(pedido, "groupId"), Valor(pedido, "status")});
  FakeWebApi::ReportPage pagina{"Relação de Últimas Compras", {}};
  for (const auto& l : linhas)
    pagina.lines.push_back(l[0] + "  " + l[1] + "  " + l[2] + "  NF " + l[3] + "  " + l[4] + "  " + l[5] + "  " + l[6]);
  return pagina;
}

// One page of the rows a query found, each row's columns side by side, the amount columns (by
// position) in reais, and their count.
FakeWebApi::ReportPage Pagina(const std::string& titulo, const std::vector<std::vector<std::string>>& linhas,
                              const std::vector<std::size_t>& valores) {
  FakeWebApi::ReportPage pagina{titulo, {}};
  for (const auto& l : linhas) {
    std::string texto;
    for (std::size_t c = 0; c < l.size(); ++c) {
      // The positions in valores count from zero, unlike the ordinals in the SQL.
      const bool valor = std::find(valores.begin(), valores.end(), c) != valores.end();
      // The amount arrives as plain text from the query and is formatted here. Text that LeNumero
      // cannot read is printed as zero.
      texto += (c ? "  " : "") + (valor ? qv::text::NumeroMascara(qv::text::LeNumero(l[c]).value_or(0), "$ #,##0.00") : l[c]);
    }
    pagina.lines.push_back(texto);
  }
  if (!pagina.lines.empty()) pagina.lines.push_back("Total de registros: " + std::to_string(linhas.size()));
  return pagina;
}

// "/report/customer-credit": the credit movements of the company's customers, by the document's day
// (DOCUMENT) or the movement's (MOVEMENT), of one customer, origin or direction (1 in, 2 out) when
// asked, in the order asked.
FakeWebApi::ReportPage CreditoCliente(Banco& banco, const FakeWebApi::ReportRequest& pedido) {
  const auto [de, ate] = Faixa(pedido, "date");
  // An absent or unknown sort falls back to the document's date. The request's text is only
  // compared; what enters the SQL is one of these four column names. The movement's key follows it
  // in the ORDER BY, so equal values keep a steady order.
  const std::string ordem = Valor(pedido, "sort") == "dateMovement"  ? "c.pcr_ts_data_hora_movimento"
                            : Valor(pedido, "sort") == "description" ? "c.pcr_ds_descricao"
                            : Valor(pedido, "sort") == "value"       ? "c.pcr_vl_valor"
                                                                     : "c.pcr_dt_documento_origem";
  // A missing bound becomes minus or plus infinity, so this report also answers with an open range
  // or with no dates. Rows marked as deleted are left out.
  const std::string sql =
      "SELECT to_char(c.pcr_dt_documento_origem, 'DD/MM/YYYY'), to_char(c.pcr_ts_data_hora_movimento, 'DD/MM/YYYY'), "
      "p.pes_ds_nome, COALESCE(c.pcr_ds_descricao, ''), c.pcr_vl_valor::text "
      "FROM public.pessoa_credito c JOIN public.pessoa p ON p.pes_cd_pessoa = c.pcr_cd_pessoa "
      "WHERE c.pcr_cd_empresa = " + std::string(kEmpresaDaSessao) + " AND COALESCE(c.pcr_fl_excluido, 'N') <> 'S' "
      "AND (CASE WHEN $4::text = 'MOVEMENT' THEN c.pcr_ts_data_hora_movimento::date ELSE c.pcr_dt_documento_origem END) "
      "BETWEEN COALESCE(NULLIF($2::text, '')::date, '-infinity') AND COALESCE(NULLIF($3::text, '')::date, 'infinity') "
      "AND ($5::text = '' OR c.pcr_cd_pessoa = NULLIF($5::text, '')::bigint) "
      "AND ($6::text = '' OR c.pcr_cd_tipo_doc_origem = NULLIF($6::text, '')::int) "
      "AND ($7::text = '' OR c.pcr_cd_tipo = NULLIF($7::text, '')::int) ORDER BY " + ordem + ", c.pcr_cd_pessoa_credito";
  // Position 4 is the movement's value, the fifth column selected.
  return Pagina("Crédito Cliente",
                banco.Linhas(sql.c_str(), {pedido.empresa, de, ate, Valor(pedido, "typeDocument"), Valor(pedido, "personId"),
                                           Valor(pedido, "typeDocumentOrigin"), Valor(pedido, "typeTransaction")}),
                {4});
}

// "/report/consumed-again": the customers of the company whose last order falls in the last-order
// period (datePurchase) and who ordered nothing in the period without a new purchase (dateReturn).
FakeWebApi::ReportPage ClientesSemRecompra(Banco& banco, const FakeWebApi::ReportRequest& pedido) {
  const auto [retornoDe, retornoAte] = Faixa(pedido, "dateReturn");
  const auto [compraDe, compraAte] = Faixa(pedido, "datePurchase");
  // The last order is the latest of all time, not the latest within a period. With purchases in
  // March and returns in April, a customer whose last order was on 10 March is listed; one who
  // ordered again on 5 April is not, as the latest date leaves March and bool_or finds the April
  // order. The total adds up all the customer's uncancelled orders with the company. All four
  // dates must be sent, since an empty one cannot be cast and the query then fails, giving an
  // empty page.
  const std::string sql =
      "SELECT COALESCE(p.pes_cd_codigo_externo, 0), p.pes_ds_nome, to_char(max(o.ped_dt_emissao), 'DD/MM/YYYY'), "
      "sum(o.ped_vl_valorliquido)::text "
      "FROM public.pedido o JOIN public.pessoa p ON p.pes_cd_pessoa = o.ped_cd_destinatario "
      "WHERE o.ped_cd_empresa = " + std::string(kEmpresaDaSessao) + " AND COALESCE(o.ped_fl_status, 'N') <> 'C' "
      "AND p.pes_fl_cliente = 'S' GROUP BY p.pes_cd_pessoa, 1, 2 "
      "HAVING max(o.ped_dt_emissao)::date BETWEEN $4::date AND $5::date AND NOT bool_or(o.ped_dt_emissao::date "
      "BETWEEN $2::date AND $3::date) ORDER BY 2";
  return Pagina("Clientes que nao retornaram",
                banco.Linhas(sql.c_str(), {pedido.empresa, retornoDe, retornoAte, compraDe, compraAte}), {3});
}

// "/report/digital-wallet": the company's digital-wallet transactions by their transaction,
// clearing or remittance day, of one wallet (PicPay 1, Mercado Pago 2), status or cost centre when
// asked.
FakeWebApi::ReportPage CarteirasDigitais(Banco& banco, const FakeWebApi::ReportRequest& pedido) {
  const auto [de, ate] = Faixa(pedido, "date");
  // The chosen column is used three times below, to show, filter and sort, so the printed day is
  // the one the period was tested on. A transaction with no date in that column is left out.
  const std::string dia = Valor(pedido, "typeFilterDate") == "COMPENSACAO" ? "c.cad_dt_data_compensacao"
                          : Valor(pedido, "typeFilterDate") == "REMESSA"   ? "c.cad_dt_data_remessa"
                                                                           : "c.cad_dt_transacao";
  // A type other than these two becomes an empty string, so the wallets are not filtered.
  const std::string tipo = Valor(pedido, "type") == "PICPAY" ? "1" : Valor(pedido, "type") == "MERCADO_PAGO" ? "2" : "";
  // The register stores one letter, so the request's word is translated before the comparison. An
  // unknown word lists every status.
  const std::string status = Valor(pedido, "status") == "ABERTO"     ? "A"
                             : Valor(pedido, "status") == "RECEBIDO" ? "R"
                             : Valor(pedido, "status") == "BAIXADO"  ? "B"
                                                                     : "";
  const std::string sql =
      "SELECT to_char(" + dia + ", 'DD/MM/YYYY'), CASE c.cad_cd_tipo_carteira WHEN 1 THEN 'PicPay' WHEN 2 THEN "
      "'Mercado Pago' ELSE '' END, COALESCE(c.cad_ds_transacao, ''), COALESCE(c.cad_fl_status, ''), "
      "c.cad_vl_valor::text, COALESCE(c.cad_vl_recebido, 0)::text FROM public.carteira_digital c "
      "WHERE c.cad_cd_empresa = " + std::string(kEmpresaDaSessao) + " AND " + dia + " BETWEEN $2::date AND $3::date "
      "AND ($4::text = '' OR c.cad_cd_tipo_carteira = NULLIF($4::text, '')::int) "
      "AND ($5::text = '' OR c.cad_fl_status = $5::text) "
      "AND ($6::text = '' OR c.cad_cd_centro_custo = NULLIF($6::text, '')::bigint) ORDER BY " + dia + ", 3";
  // Positions 4 and 5 are the amount charged and the amount received.
  return Pagina("Carteiras Digitais",
                banco.Linhas(sql.c_str(), {pedido.empresa, de, ate, tipo, status, Valor(pedido, "custCenter")}), {4, 5});
}

// "/report/relation-sat": the company's SAT CF-e receipts of the period, of one status when asked
// (status=<@A).
FakeWebApi::ReportPage RelacaoSat(Banco& banco, const FakeWebApi::ReportRequest& pedido) {
  const auto [de, ate] = Faixa(pedido, "date");
  const std::string status = Valor(pedido, "status");
  // The left join keeps receipts that name no customer, shown as CONSUMIDOR. The issue time is cut
  // to its day before the comparison, so a receipt issued at 18:00 on the last day of the period
  // is included.
  const std::string sql =
      "SELECT s.sat_cd_numero, s.sat_cd_serie, to_char(s.sat_dh_emissao, 'DD/MM/YYYY HH24:MI'), "
      "COALESCE(p.pes_ds_nome, 'CONSUMIDOR'), CASE s.sat_fl_status WHEN 'A' THEN 'Autorizado' WHEN 'C' THEN "
      "'Cancelado' ELSE 'Não processado' END, COALESCE(s.sat_vl_totalnota, 0)::text FROM public.sat s "
      "LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = s.sat_cd_destinatario "
      "WHERE s.sat_cd_empresa = " + std::string(kEmpresaDaSessao) + " AND s.sat_dh_emissao::date BETWEEN $2::date AND "
      "$3::date AND ($4::text = '' OR s.sat_fl_status = $4::text) ORDER BY s.sat_dh_emissao, 1";
  // The status is accepted with or without its operator: "<@A" loses the prefix, while a plain "A"
  // makes SemPrefixo return nothing and is then used as it came.
  return Pagina("Relação de SAT-CFe",
                banco.Linhas(sql.c_str(), {pedido.empresa, de, ate, SemPrefixo(status, "<@").empty() ? status
                                                                                                    : SemPrefixo(status, "<@")}),
                {5});
}

// "/report/cteos": the company's CT-e OS of the period, of one status when asked.
FakeWebApi::ReportPage RelacaoCteOs(Banco& banco, const FakeWebApi::ReportRequest& pedido) {
  const auto [de, ate] = Faixa(pedido, "date");
  // The period is compared by day, so the whole of the last day counts. A document without a
  // matching customer record is kept, with an empty name.
  const std::string sql =
      "SELECT c.cto_cd_numero, COALESCE(c.cto_ds_serie, ''), to_char(c.cto_dt_dhemi, 'DD/MM/YYYY HH24:MI'), "
      "COALESCE(p.pes_ds_nome, ''), COALESCE(c.cto_vl_valorfrete, 0)::text FROM public.cteos c "
      "LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = c.cto_cd_tomador "
      "WHERE c.cto_cd_empresa = " + std::string(kEmpresaDaSessao) + " AND c.cto_dt_dhemi::date BETWEEN $2::date AND "
      "$3::date AND ($4::text = '' OR c.cto_fl_status = $4::text) ORDER BY c.cto_dt_dhemi, 1";
  return Pagina("Relação CT-e OS", banco.Linhas(sql.c_str(), {pedido.empresa, de, ate, Valor(pedido, "status")}), {4});
}

// "/report/return-by-seller": the company's returns of the period per seller of the sale returned,
// one line per seller (SYNTHETIC) or per product returned (DETAILED), of one seller (external code)
// when asked.
FakeWebApi::ReportPage DevolucoesPorVendedor(Banco& banco, const FakeWebApi::ReportRequest& pedido) {
  const auto [de, ate] = Faixa(pedido, "date");
  const bool detalhado = Valor(pedido, "typeDocument") == "DETAILED";
  // The two layouts share one query. The detailed one inserts four columns between the seller and
  // the amount and must group by them too. The raw date is grouped as well so that the lines can
  // be sorted by it; the printed DD/MM/YYYY text would put 02/04 before 15/03.
  const std::string sql =
      "SELECT COALESCE(v.nomevendedor, ''), " +
      std::string(detalhado ? "to_char(v.datadevolucao, 'DD/MM/YYYY'), v.codexproduto::text, v.descricaoproduto, "
                              "to_char(v.quantidadedevolvida, 'FM9999990.000'), "
                            : "") +
      "sum(v.quantidadedevolvida * v.valorunitario)::numeric(15, 2)::text "
      "FROM relatorio.relacao_produto_devolvido_vendedor v LEFT JOIN public.pessoa s ON s.pes_cd_pessoa = v.codvendedor "
      "WHERE v.codempresa = " + std::string(kEmpresaDaSessao) + " AND v.datadevolucao::date BETWEEN $2::date AND "
      "$3::date AND ($4::text = '' OR s.pes_cd_codigo_externo = NULLIF($4::text, '')::bigint) "
      "GROUP BY 1" + std::string(detalhado ? ", 2, 3, 4, 5, v.datadevolucao" : "") + " ORDER BY 1" +
      (detalhado ? ", v.datadevolucao" : "");
  // The amount is the last column in both layouts: position 5 in the detailed one, after the four
  // inserted columns, and position 1 in the other.
  return Pagina("Devoluções por Vendedor", banco.Linhas(sql.c_str(), {pedido.empresa, de, ate, Valor(pedido, "sellerCode")}),
                {detalhado ? std::size_t{5} : std::size_t{1}});
}

}  // namespace

// Connects and registers the drawers, or throws before registering any if the first connection
// fails. Each drawer holds a shared_ptr to the Banco, so the connection outlives this call and
// lasts as long as a drawer does.
void DesenhaRelatoriosDoBanco(FakeWebApi& api, const std::string& conexao) {
  auto banco = std::make_shared<Banco>();
  banco->con = PQconnectdb(conexao.c_str());
  // Only the first connection is an error to the caller; one lost later is retried in Linhas. The
  // message is copied into the exception before unwinding destroys the Banco and closes the
  // connection it belongs to.
  if (PQstatus(banco->con) != CONNECTION_OK)
    throw std::runtime_error(std::string("the install's database: ") + PQerrorMessage(banco->con));
  api.setReportDrawer("customer-relationship",
                      [banco](const FakeWebApi::ReportRequest& pedido) { return RelacaoClientes(*banco, pedido); });
  api.setReportDrawer("birthdays",
                      [banco](const FakeWebApi::ReportRequest& pedido) { return Aniversariantes(*banco, pedido); });
  api.setReportDrawer("sales-last-3months",
                      [banco](const FakeWebApi::ReportRequest& pedido) { return VendasUltimos3Meses(*banco, pedido); });
  api.setReportDrawer("latest-purchases",
                      [banco](const FakeWebApi::ReportRequest& pedido) { return UltimasCompras(*banco, pedido); });
  // These drawers share one signature, so a table of function pointers registers them. Each lambda
  // copies the pointer, as the table itself lasts only for the loop. A new report with the same
  // signature needs only a row here.
  for (const auto& [caminho, desenho] :
       std::vector<std::pair<const char*, FakeWebApi::ReportPage (*)(Banco&, const FakeWebApi::ReportRequest&)>>{
           {"customer-credit", CreditoCliente},
           {"consumed-again", ClientesSemRecompra},
           {"digital-wallet", CarteirasDigitais},
           {"relation-sat", RelacaoSat},
           {"cteos", RelacaoCteOs},
           {"return-by-seller", DevolucoesPorVendedor}})
    api.setReportDrawer(caminho, [banco, desenho](const FakeWebApi::ReportRequest& pedido) { return desenho(*banco, pedido); });
}

}  // namespace qvfakes
