/*
 * Produces the DOCCOB text file of a freight bill and mails it. CarregaDadosDoccob reads the bill,
 * its CT-e, their notes and titles into a DadosDoccob; GravaArquivoDoccob has MontaDoccob turn
 * that into EDI records, writes them, then reopens the file to blank part of the 353 lines.
 * EnviarArquivoPorEmail sends a file by its path. Titles and notes find their CT-e through
 * codigoCte, so loading and building must use the same codes.
 */
#include "fiscal/services/doccob/DoccobArquivo.h"

#include <algorithm>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Email.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/TXTClass.h"
#include "platform/text/Texto.h"

namespace qv::doccob {

using namespace ediCobranca;
using qv::core::API;

namespace {

// The first n characters (UTF-8 text).
std::string Primeiros(const std::string& s, std::size_t n) {
  // The lead byte tells how many bytes a character takes, so the cut never falls inside one: two
  // characters of "São" are three bytes, "Sã". The final min covers text that ends in the middle
  // of a character.
  std::size_t i = 0, chars = 0;
  while (i < s.size() && chars < n) {
    // Where char is signed, bytes from 0x80 up would be negative and pass as single-byte
    // characters without this cast.
    const auto c = static_cast<unsigned char>(s[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  return s.substr(0, std::min(i, s.size()));
}

// Pads but never cuts: "12" to 3 gives "012", while a text longer than n comes back whole.
std::string ZerosEsquerda(const std::string& s, std::size_t n) {
  return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

// A number written as text, 0 when it is not one.
std::int64_t Inteiro(const std::string& s) {
  const std::string t(qv::text::Apara(s));
  // Eighteen digits always fit in 64 bits. A sign, a separator or a longer number gives 0 rather
  // than an error.
  if (t.empty() || !qv::text::TodosDigitos(t) || t.size() > 18) return 0;
  return qv::text::LeInteiro<long long>(t).value_or(0);
}

// Characters [ini, ini+n) counted from 1, or what of them exists.
std::string Trecho(const std::string& s, std::size_t ini, std::size_t n) {
  // Positions past the end give an empty text, and a range that runs over the end is shortened:
  // from 4, 10 characters of "ABCDE" are "DE". An ini of 0 wraps around and also gives an empty
  // text.
  return ini - 1 < s.size() ? s.substr(ini - 1, n) : std::string();
}

}  // namespace

// Builds the record tree: header 000, document 350, carrier 351, then a 352 for each title with
// its 353 and 354 below it, and the closing 355. The records are appended with New, so doccob is
// emptied first and can be reused.
void MontaDoccob(TEDICobranca& doccob, const DadosDoccob& dados) {
  doccob.LimpaRegistros();
  doccob.Versao = tveEdi::ve30a;
  const auto& cab = dados.cabecalho;
  auto& h = doccob.Cabecalho;
  h.IdRegistro = "000";
  h.Remetente = Primeiros(cab.nomeRemetente, 35);
  h.Destinatario = Primeiros(cab.municipioDestinatario, 35);
  h.Data = cab.data;
  h.Hora = cab.hora;
  h.Id = cab.identificacao;
  h.Filler.clear();

  TDocCob& g = *doccob.InfoDocCob.New();
  g.IdRegistro = "350";
  g.IdDocto = cab.identificacao;
  auto& t = g.Transportadora;
  t.IdRegistro = "351";
  t.CNPJ = API::RemoveMascara(dados.cnpjEmpresa);
  t.Razao = dados.razaoEmpresa;

  qv::data::Currency total;
  for (const auto& ti : dados.titulos) {
    TCobranca& d = *t.DoctoCobranca.New();
    d.IdRegistro = "352";
    d.EmissorDocto = "MATRIZ";
    d.TipoDocto = tpDocCobranca::tdcNotaFiscal;
    // The mask and special characters go first because the next line cuts by position. From a
    // cleaned "0010001234", characters 4 onwards are "0001234", padded to "0000001234"; a number
    // of three characters or fewer becomes ten zeros.
    const std::string numero = API::TrocaCaracterEspecial(API::RemoveMascara(ti.numero));
    d.NumeroDocto = ZerosEsquerda(Trecho(numero, 4, 10), 10);
    d.dtFatura = ti.data;
    d.dtVencimento = ti.vencimento;
    d.vDocto = ti.valor;
    d.TipoCobranca = tpCobranca::tcBanco;
    d.vJurosDiario = ti.juros;
    d.dtLimetePag = ti.dataLimite;
    d.vDescto = ti.desconto;
    d.xBanco = ti.banco;
    // The bank data is text, so an agency or account that is not all digits is written as 0
    // instead of stopping the file.
    d.nAgencia = static_cast<int>(Inteiro(ti.agencia));
    d.dvAgencia = ti.dvAgencia;
    d.nConta = Inteiro(ti.conta);
    d.dvConta = ZerosEsquerda(ti.dvConta, 2);
    d.Acao = tpAcao::tpaInclusao;

    // Without a matching CT-e the title keeps its 352 record but gets no 353, and vICMS is not
    // set.
    const auto cte = std::find_if(dados.ctes.begin(), dados.ctes.end(),
                                  [&](const DadosDoccob::Cte& c) { return c.codigo == ti.codigoCte; });
    if (cte != dados.ctes.end()) {
      d.vICMS = cte->valorIcms;
      TConhecimentos& ct = *d.Conhectos.New();
      ct.IdRegistro = "353";
      ct.EmissorCTe = "MATRIZ";
      ct.SerieCTe = ZerosEsquerda(std::to_string(cte->serie), 3);
      ct.nCTe = ZerosEsquerda(std::to_string(cte->numero), 12);
      ct.vFrete = cte->valorPrestacao;
    }
    // The notes are scanned again for each title, so a CT-e billed by two titles has its notes
    // repeated under both.
    for (const auto& n : dados.notas) {
      if (n.codigoCte != ti.codigoCte) continue;
      TNFCT& nf = *d.NotasFiscais.New();
      nf.IdRegistro = "354";
      // Series, number and issuer are cut from the access key: characters 23 to 25, 26 to 34 and 7
      // to 20. Passing through Inteiro drops the leading zeros, so "001" becomes "1" and
      // "000000123" becomes "123". An empty key gives "0", "0" and an empty CNPJ.
      nf.xSerie = std::to_string(Inteiro(Trecho(n.chave, 23, 3)));
      nf.xNumero = std::to_string(Inteiro(Trecho(n.chave, 26, 9)));
      nf.qPesoNF = n.peso;
      nf.vNF = n.total;
      nf.dtEmissao = n.data;
      nf.CNPJEmissor = Trecho(n.chave, 7, 14);
    }
    // Adds the face value of the titles; interest and discount do not enter the total written in
    // 355.
    total += ti.valor;
  }
  g.TotCobranca.IdRegistro = "355";
  g.TotCobranca.nQtde = static_cast<int>(dados.titulos.size());
  g.TotCobranca.vTotal = total;
}

// Replaces columns 46 to 170 of the 353 lines with spaces and keeps what follows. Shorter lines
// are filled up to 170 columns, so a line of 100 keeps its first 45 and ends at 170. Other records
// are left alone.
void SubstituirZerosPorVazio(std::vector<std::string>& linhas) {
  for (auto& l : linhas) {
    if (!l.starts_with("353")) continue;
    // Columns count characters; the CT-e line's first 45 are ASCII codes and digits.
    const std::string inicio = l.substr(0, std::min<std::size_t>(45, l.size()));
    const std::string resto = l.size() > 45 + 125 ? l.substr(45 + 125) : std::string();
    l = inicio + std::string(45 - inicio.size(), ' ') + std::string(125, ' ') + resto;
  }
}

// The blanking works on finished lines, not on records, so the file has to be written, read back,
// changed and written again. The name depends only on the bill's number, for example
// DOCCOB_NUMERO_12.TXT, so a second run for the same folder uses the same path.
std::filesystem::path GravaArquivoDoccob(const DadosDoccob& dados, const std::filesystem::path& pasta) {
  TEDICobranca doccob;
  MontaDoccob(doccob, dados);
  const auto arquivo = pasta / ("DOCCOB_NUMERO_" + std::to_string(dados.cabecalho.numero) + ".TXT");
  doccob.GravarArquivo(arquivo.string());
  qv::text::TTXTClass txt;
  txt.NomeArquivo = arquivo.string();
  txt.LoadFromFile();
  // The lines are moved out before Reset and put back after it, so whatever Reset does to the
  // buffer cannot touch them.
  auto linhas = std::move(txt.Conteudo);
  SubstituirZerosPorVazio(linhas);
  txt.Reset();
  txt.Conteudo = std::move(linhas);
  txt.WriteBuffer();
  return arquivo;
}

namespace {

using qv::core::TFieldType;
using qv::data::DataSet;

// A column as the dataset declares it; tamanho is given for text columns and is 0 for the others.
struct Coluna {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};

// The rows are poured by position: the dataset's columns are those of the select, in its order.
void Consulta(DataSet& ds, std::initializer_list<Coluna> colunas, const std::string& sql, const char* tag) {
  for (const auto& c : colunas) ds.AddFieldDef(c.nome, c.tipo, c.tamanho);
  ds.CreateDataSet();
  qv::core::GatewaySQL().Consulta(sql, ds, tag);
  ds.First();
}

// The field names used with these readers are those declared in Coluna, not the column names of
// the SQL.
std::string Texto(const DataSet& ds, const char* campo) { return ds.FieldByName(campo).AsString(); }
qv::data::Currency Valor(const DataSet& ds, const char* campo) {
  return qv::data::Currency::FromDouble(ds.FieldByName(campo).AsFloat());
}

}  // namespace

// Reads in dependent steps: bill, company, CT-e, then the notes and titles of those CT-e. An
// unknown code returns early with only the company filled, while a bill without CT-e raises.
DadosDoccob CarregaDadosDoccob(std::int64_t codigo) {
  using qv::core::ftDate;
  using qv::core::ftFloat;
  using qv::core::ftInteger;
  using qv::core::ftString;
  using qv::core::ftTime;
  DadosDoccob dados;

  // Only codes enter these statements, all of them integers.
  DataSet cab;
  // Since filling goes by position, the two CAIXAPOSTAL columns receive the municipalities and
  // NUMERODOCCOB the external number. Adding or moving a column means changing the list and the
  // select together. The left joins keep the bill when a person or main address is absent.
  Consulta(cab,
           {{"CODIGO", ftInteger, 0}, {"NUMERODOCCOB", ftInteger, 0}, {"NOMEREMETENTE", ftString, 60},
            {"CAIXAPOSTALREMETENTE", ftString, 60}, {"NOMEDESTINATARIO", ftString, 60},
            {"CAIXAPOSTALDESTINATARIO", ftString, 60}, {"DATA", ftDate, 0}, {"HORA", ftTime, 0},
            {"IDENTIFICACAO", ftString, 14}},
           // The persons' municipality is that of their main address.
           "SELECT d.doc_cd_doccob, d.doc_cd_codigo_externo, r.pes_ds_nome, er.municipio, t.pes_ds_nome, "
           "et.municipio, d.doc_dt_data_emissao, d.doc_tm_hora_emissao, d.doc_ds_identificacao "
           "FROM doccob d "
           "LEFT JOIN pessoa r ON r.pes_cd_pessoa = d.doc_cd_remetente "
           "LEFT JOIN pessoaenderecoprincipal er ON er.codigopessoa = d.doc_cd_remetente "
           "LEFT JOIN pessoa t ON t.pes_cd_pessoa = d.doc_cd_destinatario "
           "LEFT JOIN pessoaenderecoprincipal et ON et.codigopessoa = d.doc_cd_destinatario "
           "WHERE d.doc_cd_doccob = " + std::to_string(codigo),
           "TDoccob");

  // The carrier written to the file is the logged company; it is not taken from the bill.
  const std::int64_t empresa = qv::core::EmpresaLogada();
  DataSet emp;
  Consulta(emp, {{"CNPJ", ftString, 20}, {"RAZAO", ftString, 120}},
           "SELECT emp_ds_cnpj, emp_ds_razao FROM empresa WHERE emp_cd_empresa = " + std::to_string(empresa), "TEmpresa");
  if (!emp.IsEmpty()) {
    dados.cnpjEmpresa = Texto(emp, "CNPJ");
    dados.razaoEmpresa = Texto(emp, "RAZAO");
  }
  if (cab.IsEmpty()) return dados;
  auto& c = dados.cabecalho;
  c.numero = cab.FieldByName("NUMERODOCCOB").AsInteger();
  c.nomeRemetente = Texto(cab, "NOMEREMETENTE");
  c.municipioDestinatario = Texto(cab, "CAIXAPOSTALDESTINATARIO");
  c.data = cab.FieldByName("DATA").AsDate();
  // A bill without an hour leaves hora at its initial value.
  if (const auto v = cab.FieldByName("HORA").Value(); !v.IsEmptyOrNull()) c.hora = v.AsTime();
  c.identificacao = Texto(cab, "IDENTIFICACAO");
  const std::string chave = std::to_string(cab.FieldByName("CODIGO").AsInteger());

  DataSet ctes;
  Consulta(ctes,
           {{"CODIGOCTE", ftInteger, 0}, {"SERIE", ftInteger, 0}, {"NUMEROCTE", ftInteger, 0},
            {"VALORPRESTACAO", ftFloat, 0}, {"VALORICMS", ftFloat, 0}},
           "SELECT c.cte_cd_cte, c.cte_cd_serie, c.cte_cd_nct, c.cte_vl_vtprest, c.cte_vl_vicms "
           "FROM cte c JOIN doccob_cte x ON x.dct_cd_cte = c.cte_cd_cte WHERE x.dct_cd_doccob = " + chave +
               " ORDER BY x.dct_cd_doccob_cte",
           "TDoccobCTe");
  // Collects the CT-e codes as "12, 15" for the IN clauses of the next two queries.
  std::string lista;
  for (ctes.First(); !ctes.Eof(); ctes.Next()) {
    DadosDoccob::Cte ct;
    ct.codigo = ctes.FieldByName("CODIGOCTE").AsInteger();
    ct.serie = qv::text::Estreito<int>(ctes.FieldByName("SERIE").AsInteger(), "SERIE");
    ct.numero = ctes.FieldByName("NUMEROCTE").AsInteger();
    ct.valorPrestacao = Valor(ctes, "VALORPRESTACAO");
    ct.valorIcms = Valor(ctes, "VALORICMS");
    lista += (lista.empty() ? "" : ", ") + std::to_string(ct.codigo);
    dados.ctes.push_back(ct);
  }
  // This must come before those queries: an empty list would produce IN (), which is not valid
  // SQL.
  if (dados.ctes.empty()) throw qv::core::AppError("Doccob sem CTe(s) relacionado(s).");

  DataSet notas;
  // A note without cfe_dt_prevista takes the date part of its CT-e's cte_dt_dhemi.
  Consulta(notas,
           {{"CODIGOCTE", ftInteger, 0}, {"CHAVENFE", ftString, 44}, {"PESONFE", ftFloat, 0}, {"TOTALNFE", ftFloat, 0},
            {"DATANOTA", ftDate, 0}},
           "SELECT n.cfe_cd_cte, n.cfe_ds_chave, n.cfe_vl_peso, n.cfe_vl_totalnf, "
           "COALESCE(n.cfe_dt_prevista, CAST(c.cte_dt_dhemi AS date)) "
           "FROM cte_nfe n JOIN cte c ON c.cte_cd_cte = n.cfe_cd_cte WHERE n.cfe_cd_cte IN (" + lista + ") "
           "ORDER BY n.cfe_cd_cte, n.cfe_cd_cnfe",
           "TDoccobNFeCTe");
  for (notas.First(); !notas.Eof(); notas.Next()) {
    DadosDoccob::Nota n;
    n.codigoCte = notas.FieldByName("CODIGOCTE").AsInteger();
    n.chave = Texto(notas, "CHAVENFE");
    n.peso = notas.FieldByName("PESONFE").AsFloat();
    n.total = Valor(notas, "TOTALNFE");
    n.data = notas.FieldByName("DATANOTA").AsDate();
    dados.notas.push_back(n);
  }

  DataSet titulos;
  // Only titles of type 'C' generated by the listed CT-e are read. A title without a boleto still
  // comes through: interest and discount become 0, the payment limit becomes the due date, and
  // agency and account become '0'.
  Consulta(titulos,
           {{"NUMEROTITULO", ftString, 20}, {"DATATITULO", ftDate, 0}, {"VENCIMENTOTITULO", ftDate, 0},
            {"VALORTITULO", ftFloat, 0}, {"CODCTE", ftInteger, 0}, {"VALORJUROS", ftFloat, 0},
            {"DATALIMITEPAG", ftDate, 0}, {"VALORDESCONTO", ftFloat, 0}, {"NOMEBANCO", ftString, 80},
            {"NUMEROAGENCIA", ftString, 20}, {"DIGITOVERIFAGENCIA", ftString, 1}, {"NUMEROCONTA", ftString, 20},
            {"DIGITOVERIFCONTA", ftString, 1}},
           "SELECT t.tre_ds_numero_titulo, t.tre_dt_titulo_receber, t.tre_dt_vencimento, t.tre_vl_titulo_receber, "
           "t.tre_cd_documentogerador, COALESCE(b.bol_vl_mora_juros, 0), "
           "COALESCE(b.bol_dt_limite_pagamento, t.tre_dt_vencimento), COALESCE(b.bol_vl_desconto, 0), b.bol_ds_banco, "
           "COALESCE(b.bol_ds_agencia, '0'), b.bol_ds_digito_agencia, COALESCE(b.bol_ds_conta, '0'), "
           "b.bol_ds_digito_conta "
           "FROM titulo_receber t LEFT JOIN financeiro.boleto b ON b.bol_cd_seu_numero = t.tre_cd_titulo_receber "
           "WHERE t.tre_fl_tipodocumento = 'C' AND t.tre_cd_documentogerador IN (" + lista + ") "
           "ORDER BY t.tre_cd_documentogerador, t.tre_cd_titulo_receber",
           "TDoccoCobrancaCTe");
  for (titulos.First(); !titulos.Eof(); titulos.Next()) {
    DadosDoccob::Titulo t;
    t.numero = Texto(titulos, "NUMEROTITULO");
    t.data = titulos.FieldByName("DATATITULO").AsDate();
    t.vencimento = titulos.FieldByName("VENCIMENTOTITULO").AsDate();
    t.valor = Valor(titulos, "VALORTITULO");
    t.codigoCte = titulos.FieldByName("CODCTE").AsInteger();
    t.juros = Valor(titulos, "VALORJUROS");
    t.dataLimite = titulos.FieldByName("DATALIMITEPAG").AsDate();
    t.desconto = Valor(titulos, "VALORDESCONTO");
    t.banco = Texto(titulos, "NOMEBANCO");
    t.agencia = Texto(titulos, "NUMEROAGENCIA");
    t.dvAgencia = Texto(titulos, "DIGITOVERIFAGENCIA");
    t.conta = Texto(titulos, "NUMEROCONTA");
    t.dvConta = Texto(titulos, "DIGITOVERIFCONTA");
    dados.titulos.push_back(t);
  }
  return dados;
}

bool EnviarArquivoPorEmail(const std::string& arquivo, std::int64_t numeroDoccob, const std::string& destino) {
  qv::core::TEmailDocumentos mail;
  mail.email = destino;
  mail.Subject = "Arquivo Doccob";
  std::error_code ec;
  // The error_code overload makes a path that cannot be examined count as no file instead of
  // throwing; only a regular file is attached.
  if (std::filesystem::is_regular_file(arquivo, ec)) mail.arquivos = {arquivo};
  mail.msg = qv::core::TEmailDocumentos::GetLayoutPadraoEmail(
      "Prezado(a) Fornecedor", {"<b>Segue em Anexo o Arquivo Doccob de Número: " + std::to_string(numeroDoccob) + "</b><br>"},
      {" "});
  return mail.EnviaEmail();
}

}  // namespace qv::doccob
