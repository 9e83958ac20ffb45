/*
 * Builds series of receivable titles (instalments, renegotiations, monthly fees and annuities) and
 * saves them. Proposals are first made in memory and handed to the caller, and a separate call
 * writes them. Instalments and renegotiated titles are inserted record by record inside a batch;
 * monthly fees and annuities go out as one INSERT of many rows, whose text must follow its column
 * list. The fee and annuity series get their clients from one query, limited to the logged
 * network.
 */
#include "finance/receber/GeracaoTitulos.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <set>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DestinoSQL.h"
#include "core/net/Sessao.h"
#include "finance/Lancamento.h"
#include "finance/receber/Lote.h"
#include "finance/receber/Parcelamento.h"
#include "finance/receber/TituloReceber.h"
#include "platform/data/Utf8.h"
#include "platform/text/Inteiro.h"

namespace qv::finance {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::Date;
using namespace receber;
using qv::core::EmpresaLogada;
using qv::core::MaquinaLogada;
using qv::core::UsuarioLogado;

namespace {

// A money value as the statement carries it: two decimals and a point ("1234.50").
std::string Valor2(Currency v) {
  // Raw() counts ten-thousandths, so dividing by 100 leaves cents: 1234.5 is 12345000 raw, 123450
  // cents, and prints as "1234.50". Rounding first keeps the division from cutting off a fraction
  // of a cent.
  const Currency c = v.Arredonda(2);
  const std::int64_t raw = c.Raw() / 100;  // cents
  // The sign is printed apart from the digits because the whole part alone can lose it: -5 cents
  // has a whole part of 0 and must still give "-0.05".
  const std::int64_t abs = raw < 0 ? -raw : raw;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%" PRId64 ".%02" PRId64, raw < 0 ? "-" : "", abs / 100, abs % 100);
  return buf;
}

std::string DataSql(Date d) { return qv::core::SqlTexto(d.ToIso()); }

std::int64_t Rede() {
  const auto* s = qv::core::Sessao();
  // Without a session the network is 0, and the client query then filters on that value.
  return s ? s->IDRede() : 0;
}

// The clients of the logged network that meet `condicao` (class text), read as plain rows: only the
// columns the series need, without building a record per client.
struct LinhaCliente {
  std::int64_t pessoa = 0, codigoExterno = 0;
  std::string nome;
  int diaMensalidade = 0, mesAnuidade = 0, diaAnuidade = 0;
  Currency mensalidade, anuidade;
};

class LeitorClientes : public qv::core::IDestinoSQL {
 public:
  std::vector<LinhaCliente> linhas;
  // Clearing at the start of a response keeps rows of an earlier one out of the result.
  void InicioResposta(const std::vector<qv::core::ColunaSQL>&) override { linhas.clear(); }
  void Linha(const std::vector<Variant>& v) override {
    // Values are taken by position, so these eight must follow the order of the SELECT in
    // Clientes; a shorter row is skipped.
    if (v.size() < 8) return;
    LinhaCliente l;
    l.pessoa = v[0].AsInt64();
    l.codigoExterno = v[1].AsInt64();
    l.nome = v[2].AsString();
    l.diaMensalidade = qv::text::Estreito<int>(v[3].AsInt64(), "v");
    l.mensalidade = v[4].AsCurrency();
    l.mesAnuidade = qv::text::Estreito<int>(v[5].AsInt64(), "v");
    l.diaAnuidade = qv::text::Estreito<int>(v[6].AsInt64(), "v");
    l.anuidade = v[7].AsCurrency();
    linhas.push_back(std::move(l));
  }
};

// The condition is joined to the statement as it stands, written with class and field names that
// are converted together with the rest. Callers build it from fixed text and integers. The order
// by name matters to GeraMensalidades, which relies on it for equal due dates.
std::vector<LinhaCliente> Clientes(const std::string& condicao) {
  auto cliente = qv::core::TRegistroClasses::CriaOuGenerica("TCliente");
  const std::string sql = cliente->ConverteClasseToSQL(
      "SELECT TCliente.CODPESSOA , TPessoa.CODIGOEXTERNO , TPessoa.NOME , TCliente.DIAMESMENSALIDADE , "
      "TCliente.VALORMENSALIDADE , TCliente.MESVENCIMENTOANUIDADE , TCliente.DIAMESANUIDADE , "
      "TCliente.VALORANUIDADE FROM TCliente INNER JOIN TPessoa ON TPessoa.CODIGO = TCliente.CODPESSOA WHERE "
      "TPessoa.REDE = " + std::to_string(Rede()) + " AND " + condicao + " ORDER BY TPessoa.NOME ");
  LeitorClientes leitor;
  qv::core::GatewaySQL().Consulta(sql, qv::core::DestinoSQL(leitor), "TCliente");
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // list would be copied.
  return std::move(leitor.linhas);
}

}  // namespace

// ---- instalments of a typed title ------------------------------------------------------------

ParcelamentoTitulo GeraParcelas(const TTituloReceber& titulo, bool valorParcela, bool diaFixo, int dia) {
  // A count of zero or less becomes one instalment, so the lists indexed below are not empty.
  const int n = std::max<int>(1, qv::text::Estreito<int>(titulo.GetCampo("NUMPARCELAS").AsInt64(), "NUMPARCELAS"));
  const Currency valor = titulo.GetCampo("VALOR").AsCurrency();
  ParcelamentoTitulo r;
  std::vector<Currency> valores;
  // The typed value is either that of each instalment or the total. With 100.00 and 3 instalments,
  // the first reading gives three of 100.00 and a total of 300.00; the second keeps the total at
  // 100.00 and splits it.
  if (valorParcela) {
    r.valorTotal = valor * n;
    valores.assign(static_cast<std::size_t>(n), valor);
  } else {
    r.valorTotal = valor;
    valores = DivideEmParcelas(valor, n);
  }
  const auto datas = VencimentosParcelas(titulo.GetCampo("VENCIMENTO").AsDate(), n, diaFixo, dia);
  for (int i = 1; i <= n; ++i) {
    auto p = std::make_shared<TTituloReceber>();
    // Only these fields pass from the typed title to its instalments; a new field that must follow
    // it has to be added here. The number, due date, value and status are set for each instalment
    // below.
    for (const char* c : {"CODCLIENTE", "NOMECLIENTE", "CODPLANOCONTA", "CODIGOPLANO", "DESCRICAO", "DATATITULO",
                          "CODCENTROCUSTO", "CODDOCUMENTO", "OBSERVACAO"})
      p->SetCampo(c, titulo.GetCampo(c));
    p->SetCampo("NUMEROTITULO", NumeroParcela(titulo.GetCampo("NUMEROTITULO").AsString(), i, n));
    p->SetCampo("VENCIMENTO", datas[static_cast<std::size_t>(i - 1)]);
    p->SetCampo("VALOR", valores[static_cast<std::size_t>(i - 1)]);
    p->SetCampo("STATUS", "A");
    p->SetCampo("PARCELA", i);
    p->SetCampo("NUMPARCELAS", n);
    r.parcelas.push_back(std::move(p));
  }
  return r;
}

void GravaParcelas(const ParcelamentoTitulo& p) {
  std::vector<Currency> valores;
  for (const auto& t : p.parcelas) valores.push_back(t->GetCampo("VALOR").AsCurrency());
  // The instalments are shared records whose values can change between generation and saving,
  // while valorTotal stays as generated. The check comes before the batch opens, so a difference
  // writes nothing.
  if (!SomaConfere(p.valorTotal, valores))
    qv::core::API::raiseException("Erro ao gravar", "Valor dos títulos difere do valor total");
  EmLote("TTituloReceber", [&] {
    for (const auto& t : p.parcelas) {
      // Clears a key the record may already hold, so the instalment goes in as a new row.
      t->SetCampo("CODIGO", Variant::Null());
      t->Insere();
    }
  });
}

// ---- renegotiation ---------------------------------------------------------------------------

std::vector<TituloProposto> GeraParcelasRenegociacao(Currency total, int n, Date hoje, bool diaFixo, int dia,
                                                     std::int64_t cliente, const std::string& nomeCliente) {
  n = std::max(n, 1);
  const auto valores = DivideEmParcelas(total, n);
  // The first due date is counted from 30 days after today: 10 March gives 9 April. With a single
  // instalment the fixed day is switched off.
  const auto datas = VencimentosParcelas(hoje.AddDias(30), n, diaFixo && n > 1, dia);
  std::vector<TituloProposto> r;
  for (int i = 1; i <= n; ++i) {
    TituloProposto t;
    t.vencimento = datas[static_cast<std::size_t>(i - 1)];
    t.valor = valores[static_cast<std::size_t>(i - 1)];
    t.cliente = cliente;
    t.nomeCliente = nomeCliente;
    t.numero = NumeroParcela("RENEG.", i, n);
    // The customer's name is the variable part, so a long one is what the limit of 60 cuts.
    t.descricao = qv::data::utf8::Truncate("RENEGOCIAÇÃO DE TÍTULOS CLIENTE: " + nomeCliente, 60);
    t.parcela = i;
    t.numParcelas = n;
    r.push_back(std::move(t));
  }
  return r;
}

std::string TextoArray(const std::vector<std::int64_t>& codigos) {
  std::string s = "{";
  // Keys 12 and 15 give {"12", "15"}, and an empty list gives {}. GravaRenegociacao writes the
  // same form in SQL for the generated titles, so the two must change together.
  for (std::size_t i = 0; i < codigos.size(); ++i) s += (i ? ", \"" : "\"") + std::to_string(codigos[i]) + "\"";
  return s + "}";
}

std::vector<std::int64_t> GravaRenegociacao(const std::vector<std::int64_t>& antigos,
                                            const std::vector<TituloProposto>& novas, Date hoje) {
  // Past this point both lists have entries, which the ARRAY text and the assembly of the key list
  // below count on.
  if (antigos.empty() || novas.empty()) return {};
  std::vector<std::int64_t> codigos;
  EmLote("TTituloReceberRenegociado", [&] {
    // The old titles change only while open; the server refuses the batch when any of them is not.
    std::string lista;
    for (auto c : antigos) lista += (lista.empty() ? "" : ",") + std::to_string(c);
    qv::core::GatewaySQL().Executa("SELECT financeiro.renegocia_titulos(ARRAY[" + lista + "]::bigint[], " +
                                       DataSql(hoje) + "::date)",
                                   "TTituloReceber");
    // The new titles' keys are drawn in the save's own request and handed back after its commit;
    // the log names them as the server binds them.
    codigos.assign(novas.size(), 0);
    std::vector<std::uint64_t> chaves;
    for (std::size_t i = 0; i < novas.size(); ++i) {
      const auto& n = novas[i];
      TTituloReceber t;
      // Each callback takes its index by value and fills its own slot, whatever the order in which
      // keys arrive. It refers to codigos, declared outside the batch, and not to t, which is gone
      // at the end of each turn. A slot holds 0 until its key comes.
      t.AoReceberChave([&codigos, i](std::int64_t k) { codigos[i] = k; });
      t.SetCampo("NUMEROTITULO", n.numero);
      t.SetCampo("VENCIMENTO", n.vencimento);
      t.SetCampo("VALOR", n.valor);
      t.SetCampo("CODCLIENTE", n.cliente);
      t.SetCampo("DESCRICAO", n.descricao);
      t.SetCampo("DATATITULO", hoje);
      t.SetCampo("STATUS", "A");
      t.SetCampo("PARCELA", n.parcela);
      t.SetCampo("NUMPARCELAS", n.numParcelas);
      t.SetCampo("TIPODOCUMENTO", "R");
      t.SetCampo("CODDOCUMENTO", 0);
      t.Insere();
      // Reservations are collected in the order of novas, which becomes the order of the keys in
      // TITULOGERADO.
      chaves.push_back(t.CampoByName("CODIGO")->ChaveReservada());
    }
    auto log = qv::core::TRegistroClasses::CriaOuGenerica("TTituloReceberRenegociado");
    log->SetCampo("CODUSUARIO", UsuarioLogado());
    log->SetCampo("CODMAQUINA", MaquinaLogada());
    log->SetCampo("CODEMPRESA", EmpresaLogada());
    // The old keys are known and can be written at once; the new ones are not, so TITULOGERADO is
    // filled by the UPDATE below.
    log->SetCampo("TITULORENEGOCIADO", TextoArray(antigos));
    log->Insere();
    // The generated titles' list, as TextoArray writes it, of the keys bound in this request.
    const qv::core::TCampos* gerado = log->CampoByName("TITULOGERADO");
    // Text pieces and reserved keys alternate, starting and ending with text. For new titles 31
    // and 32 and log row 7, the value set is '{"' || 31::text || '", "' || 32::text || '"}' and
    // the WHERE ends in 7. The loop starts at 1 because two titles need one separator.
    std::vector<std::string> partes = {"UPDATE " + log->TabelaPropria() + " SET " + gerado->NomeBancoDados() + " = '{\"' || "};
    for (std::size_t i = 1; i < chaves.size(); ++i) partes.push_back("::text || '\", \"' || ");
    partes.push_back("::text || '\"}' WHERE " + log->CampoByName("CODIGO")->NomeBancoDados() + " = ");
    // The statement ends with a key, so an empty piece closes it and keeps the pieces one more
    // than the keys.
    partes.push_back("");
    // Added only after the loop, which takes the size of chaves as the number of titles; adding it
    // sooner would put in one separator too many. It goes last to match the WHERE.
    chaves.push_back(log->CampoByName("CODIGO")->ChaveReservada());
    qv::core::GatewaySQL().ExecutaComChaves(partes, chaves, "TTituloReceberRenegociado");
  });
  return codigos;
}

// ---- monthly fees ----------------------------------------------------------------------------

std::vector<TituloProposto> GeraMensalidades(int mes, Date hoje) {
  // Refused before the clients are read or a date is built from the month.
  if (mes < 1 || mes > 12) qv::core::API::raiseException("Mês inválido para gerar mensalidades!");
  const int ano = AnoMensalidade(mes, hoje);
  std::vector<TituloProposto> r;
  for (const auto& c : Clientes("TCliente.GERAMENSALIDADE = 'S'")) {
    TituloProposto t;
    t.vencimento = DiaNoMes(ano, mes, c.diaMensalidade);
    t.valor = c.mensalidade;
    t.cliente = c.pessoa;
    t.nomeCliente = c.nome;
    t.numero = NumeroMensalidade(c.codigoExterno, t.vencimento);
    t.descricao = DescricaoMensalidade(t.vencimento);
    r.push_back(std::move(t));
  }
  // No client with the option is an error, so a normal return has at least one title.
  if (r.empty()) qv::core::API::raiseException("Não existe clientes marcados com a opção de gerar mensalidade.");
  // The clients come ordered by name, and a stable sort keeps that order among titles due on the
  // same day.
  std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.vencimento < b.vencimento; });
  return r;
}

// Uses the same condition as GeraMensalidades, so the count agrees with the number of titles it
// would propose. The rows are read in full just to be counted.
std::size_t ClientesGeraMensalidade() { return Clientes("TCliente.GERAMENSALIDADE = 'S'").size(); }

int GravaMensalidades(const std::vector<TituloProposto>& mensalidades, Date hoje) {
  std::string valores;
  int n = 0;
  // The end shared by all rows: status, title date, company and document type, with the closing
  // parenthesis. It must match the last four columns of the INSERT.
  const std::string fixo = ", 'A', " + DataSql(hoje) + ", " + std::to_string(EmpresaLogada()) + ", '5')";
  for (const auto& m : mensalidades) {
    if (!m.marcado) continue;
    // n++ both counts the row and decides the comma: the first ticked row sees 0 and gets none.
    valores += std::string(n++ ? ", " : "") + "(" + DataSql(m.vencimento) + ", " + Valor2(m.valor) + ", " +
               std::to_string(m.cliente) + ", " + qv::core::SqlTexto(m.numero) + ", " +
               qv::core::SqlTexto(m.descricao) + fixo;
  }
  // With nothing ticked there would be no row after VALUES, which is not valid SQL.
  if (n == 0) return 0;
  // The rows go straight to the table and not through Insere, so no insert hook of TTituloReceber
  // runs for them; a column that needs a value must be in this list.
  qv::core::GatewaySQL().Executa(
      "INSERT INTO titulo_receber (tre_dt_vencimento, tre_vl_titulo_receber, tre_cd_cliente, tre_ds_numero_titulo, "
      "tre_ds_titulo_receber, tre_fl_status, tre_dt_titulo_receber, tre_cd_empresa, tre_fl_tipodocumento) VALUES " +
          valores,
      "TTituloReceber");
  return n;
}

// ---- annuities -------------------------------------------------------------------------------

std::vector<ClienteAnuidade> PesquisaClientesGeraAnuidade(int mes) {
  std::vector<ClienteAnuidade> r;
  for (const auto& c : Clientes("TCliente.GERAANUIDADE = 'S' AND TCliente.MESVENCIMENTOANUIDADE = " +
                                 std::to_string(mes))) {
    ClienteAnuidade a;
    a.cliente = c.pessoa;
    a.codigoExterno = c.codigoExterno;
    a.nome = c.nome;
    a.mes = c.mesAnuidade;
    a.dia = c.diaAnuidade;
    a.valor = c.anuidade;
    r.push_back(std::move(a));
  }
  return r;
}

int GeraAnuidades(std::vector<ClienteAnuidade>& clientes, int mes, Date hoje) {
  // Counted before any client is unticked, so the error further down can tell an empty selection
  // from one whose clients already had their annuities.
  const auto marcados = std::count_if(clientes.begin(), clientes.end(), [](const auto& c) { return c.marcado; });
  if (marcados > 0) {
    // Clients with open annuity titles of these references are left out.
    std::vector<Variant> codigos, referencias;
    for (const auto& c : clientes)
      if (c.marcado) codigos.emplace_back(c.cliente);
    // Day 1 stands in for each client's own day, so the comparison relies on NumeroAnuidade giving
    // the same text for any day of a month. It also relies on the clients having been searched
    // with this same month, since the titles below use c.mes.
    for (const Date d : VencimentosAnuidade(mes, 1, hoje.Ano())) referencias.emplace_back(NumeroAnuidade(d));
    TTituloReceber existentes;
    existentes.SetFiltroLista("CODCLIENTE", qv::core::tcIn,
                              qv::core::TFiltro::GeraArrayFiltro(codigos, qv::core::ftInteger));
    existentes.SetFiltroLista("NUMEROTITULO", qv::core::tcIn,
                              qv::core::TFiltro::GeraArrayFiltro(referencias, qv::core::ftString));
    existentes.SetFiltro("STATUS", qv::core::tcIgual, "A");
    // "U" is the type written by the INSERT below, so titles made by an earlier run are found
    // here.
    existentes.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, "U");
    // A client may have several of these titles; the set reduces them to one entry and makes the
    // test below a lookup.
    std::set<std::int64_t> jaGerados;
    for (const auto& t : existentes.BDToList()) jaGerados.insert(t->GetCampo("CODCLIENTE").AsInt64());
    // The list belongs to the caller, who can see afterwards which clients were unticked.
    for (auto& c : clientes)
      if (c.marcado && jaGerados.count(c.cliente)) c.marcado = false;
  }
  // Stops before the INSERT is built when no client remains, with the message chosen by the
  // earlier count.
  if (std::none_of(clientes.begin(), clientes.end(), [](const auto& c) { return c.marcado; }))
    qv::core::API::raiseException(marcados == 0 ? "É necessário selecionar um cliente para continuar"
                                                : "Os clientes foram desmarcados. Anuidade já gerada anteriormente!");
  std::string valores;
  int n = 0;
  const std::string fixo = ", 'A', " + DataSql(hoje) + ", " + std::to_string(EmpresaLogada()) + ", ";
  for (const auto& c : clientes) {
    if (!c.marcado) continue;
    // Starts again for each client, as the instalment number, while n runs on over all clients,
    // places the commas and is returned. The fixed 12 written beside it is the number of
    // instalments, so it must agree with how many dates VencimentosAnuidade returns.
    int i = 0;
    for (const Date d : VencimentosAnuidade(c.mes, c.dia, hoje.Ano())) {
      ++i;
      valores += std::string(n++ ? ", " : "") + "(" + DataSql(d) + ", " + Valor2(c.valor) + ", " +
                 std::to_string(c.cliente) + ", " + qv::core::SqlTexto(NumeroAnuidade(d)) + ", " +
                 qv::core::SqlTexto(DescricaoAnuidade(d)) + fixo + std::to_string(i) + ", 12, 'U')";
    }
  }
  // The instalment number and count stand between the company and the document type here, unlike
  // in the monthly fees, which is why fixo stops after the company and the loop writes the rest.
  qv::core::GatewaySQL().Executa(
      "INSERT INTO titulo_receber (tre_dt_vencimento, tre_vl_titulo_receber, tre_cd_cliente, tre_ds_numero_titulo, "
      "tre_ds_titulo_receber, tre_fl_status, tre_dt_titulo_receber, tre_cd_empresa, tre_cd_parcela, "
      "tre_cd_num_parcelas, tre_fl_tipodocumento) VALUES " + valores,
      "TTituloReceber");
  return n;
}

}  // namespace qv::finance
