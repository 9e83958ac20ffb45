/*
 * Builds the month's package in memory and hands it back as the bytes of a zip. Documents are read
 * from the snapshot one row at a time, their XML taken from the row or else from cloud storage,
 * and gathered in a map by path inside the zip. The reports and the Sintegra text join the same
 * map, which is then flattened into a list, written to a temporary file through minizip and read
 * back. A month without a single XML ends early, before any report is made. A document whose XML
 * cannot be had is logged and left out, while a failure in a query, the Sintegra or the zip ends
 * the whole build with an exception.
 */
#include "server/taxfiles/MonthlyPackage.h"

#include "core/base/DAOUtils.h"
#include "core/net/S3.h"
#include "platform/data/Decimal.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "server/Database.h"
#include "server/taxfiles/SintegraGenerator.h"
#include "platform/text/Inteiro.h"

#include <minizip/zip.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace qvserver {

namespace pacotedetail {

// Text and line end go out in one call, so that another thread's message does not land between
// them.
void registraPacote(const std::string& text) {
  const std::string line = text + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// "yyyy-mm-dd" as "dd-mm-yyyy", the day folders' names.
std::string Dia(std::string_view iso) {
  // "2024-03-05" gives "05-03-2024". Anything after the tenth character is dropped, and a text
  // shorter than ten is returned as it came.
  return iso.size() >= 10 ? std::string(iso.substr(8, 2)) + "-" + std::string(iso.substr(5, 2)) + "-" +
                                std::string(iso.substr(0, 4))
                          : std::string(iso);
}

// A stored XML as its text: plain, or the Base64 the program keeps it as.
std::string TextoXml(std::string_view guardado) {
  const std::string_view t = qv::text::Apara(guardado);
  // The trimmed view only decides the form: a "<" or a UTF-8 byte order mark at its start means
  // plain XML, which is returned untrimmed.
  if (t.empty() || t.front() == '<' || t.starts_with("\xEF\xBB\xBF")) return std::string(guardado);
  return qv::core::TDAOUtils::DecodificaXML(t);
}

// A number of the database written for a Brazilian spreadsheet: two decimals after a comma.
std::string Valor(std::string_view numero) {
  const auto d = qv::data::Decimal::Parse(numero);
  // Text that does not parse counts as zero. "7" comes out as "7,00" and an unreadable value as
  // "0,00", with no thousands separator.
  std::string t = d ? d->Arredonda(2).ToString() : "0.00";
  if (t.find('.') == std::string::npos) t += ".00";
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}

// A CSV field: ";" and line breaks would shift the columns.
std::string Campo(std::string_view texto) {
  std::string t(texto);
  // Each offending character becomes one space, so "a;b" is written "a b". Fields are not quoted,
  // which makes this replacement what keeps the columns aligned.
  for (char& c : t)
    if (c == ';' || c == '\r' || c == '\n') c = ' ';
  return t;
}

// Gathers the table as UTF-8 and converts it once, when the bytes are asked for.
class Csv {
 public:
  // The heading comes with its own ";" between columns and so must not pass through Campo, which
  // would blank them.
  explicit Csv(std::string cabecalho) { texto_ = std::move(cabecalho) + "\r\n"; }
  void Linha(const std::vector<std::string>& campos) {
    for (std::size_t i = 0; i < campos.size(); ++i) texto_ += (i ? ";" : "") + Campo(campos[i]);
    texto_ += "\r\n";
  }
  std::string Bytes() const { return qv::text::Utf8ParaWindows1252(texto_); }

 private:
  std::string texto_;
};

// The last return takes every other type as an incoming note. Pedido branches on the same types: a
// new one needs its case in both, or it is filed and selected as an entry.
const char* Pasta(std::string_view tipo) {
  if (tipo == "NFE") return "NFe/";
  if (tipo == "NFCE") return "NFCe/";
  if (tipo == "CTE") return "CTe/";
  if (tipo == "CTEOS") return "CTeOS/";
  return "NotasEntrada/";
}

bool Pedido(const PackageRequest& r, std::string_view tipo) {
  if (tipo == "NFE") return r.nfe;
  if (tipo == "NFCE") return r.nfce;
  if (tipo == "CTE") return r.cte;
  if (tipo == "CTEOS") return r.cteos;
  return r.entradas;
}

// A document kept only in cloud storage; empty when there is no storage or nothing under its key.
std::string DoArmazenamento(const StorageSettings& s, const std::string& caminho) {
  if (s.endpoint.empty() || caminho.empty()) return {};
  qv::core::ConfiguracaoRede cfg;
  cfg.s3Endpoint = s.endpoint;
  cfg.s3Regiao = s.region;
  cfg.s3AccessKey = s.accessKey;
  cfg.s3SecretKey = s.secretKey;
  cfg.s3BucketArquivos = s.bucket;
  cfg.s3UrlPublica = s.publicUrl;
  // A storage failure is logged and answered like a missing object, so one unreachable document
  // does not stop the package.
  try {
    const auto dados = qv::core::TS3(cfg).Buscar(caminho);
    return dados ? *dados : std::string();
  } catch (const std::exception& e) {
    registraPacote(std::string("pacote mensal: XML não lido do armazenamento: ") + e.what());
    return {};
  }
}

}  // namespace pacotedetail

using namespace pacotedetail;

std::string zipOf(const std::vector<ZipEntry>& entradas) {
  // mkstemp replaces the X's in place, hence a writable array. It creates the file to reserve a
  // unique name, and minizip then opens it by path.
  char modelo[] = "/tmp/quorvane-pacote-XXXXXX";
  const int fd = mkstemp(modelo);
  if (fd < 0) throw std::runtime_error("não foi possível criar o arquivo temporário do pacote");
  ::close(fd);
  const std::string caminho = modelo;
  // Its destructor deletes the temporary file on the normal return and on each throw below.
  struct Remove {
    std::string c;
    ~Remove() { std::remove(c.c_str()); }
  } remove{caminho};
  zipFile z = zipOpen64(caminho.c_str(), APPEND_STATUS_CREATE);
  if (!z) throw std::runtime_error("não foi possível escrever o pacote");
  bool ok = true;
  for (const auto& e : entradas) {
    zip_fileinfo info{};
    if (e.data.size() >= 10) {
      info.tmz_date.tm_year = qv::text::InteiroCampo<uInt>(e.data.substr(0, 4), "ano do arquivo");
      // minizip counts months from 0, so "03" is stored as 2. A date shorter than ten characters
      // skips this and leaves the stamp zeroed.
      info.tmz_date.tm_mon = qv::text::InteiroCampo<uInt>(e.data.substr(5, 2), "mês do arquivo") - 1;
      info.tmz_date.tm_mday = qv::text::InteiroCampo<uInt>(e.data.substr(8, 2), "dia do arquivo");
    }
    // Once a call fails, ok stays false and the && skips the minizip calls of the entries that
    // remain.
    ok = ok && zipOpenNewFileInZip64(z, e.nome.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION, e.dados.size() >= 0xFFFFFFFFu) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(z, e.dados.data(), static_cast<unsigned>(e.dados.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(z) == ZIP_OK;
  }
  // zipClose stands before the && so that it runs even after a failed entry. It also writes the
  // zip's central directory, so the file can be read back only after it.
  ok = zipClose(z, nullptr) == ZIP_OK && ok;
  if (!ok) throw std::runtime_error("não foi possível escrever o pacote");
  auto bytes = qv::text::LeArquivo(caminho);
  if (!bytes) throw std::runtime_error("não foi possível ler o pacote escrito");
  return std::move(*bytes);
}

Package buildMonthlyPackage(const PackageRequest& r, Snapshot& s, const StorageSettings& storage) {
  Package p;
  const std::string e = std::to_string(r.base.empresa), amb = std::to_string(r.base.ambiente);
  // The argument list the month's functions share: company, first day, last day, environment, as
  // in "7, '2024-03-01'::date, '2024-03-31'::date, 1".
  const std::string periodo = e + ", '" + r.inicio + "'::date, '" + r.fim + "'::date, " + amb;
  // The entries' book reads the month's documents with their analytic lines and participants, made
  // once before the first read (a Sintegra of the package asks for them again under its own dates).
  if (r.entradasP1) DocumentosDoMes(s, periodo), AnaliticoDoMes(s, periodo), ParticipantesDoMes(s, periodo);
  s.query("SELECT nome, cnpj, email FROM escrituracao.estabelecimento(" + e + ")", [&](const RowView& v) {
    p.razao = v.text(0);
    p.cnpj = v.text(1);
    p.emailEmpresa = v.text(2);
  });

  // The map's key order is what sorts the zip's entries. Adding a path twice keeps the later
  // content.
  std::map<std::string, ZipEntry> entradas;
  const auto poe = [&](std::string nome, std::string dados, std::string data) {
    entradas[nome] = ZipEntry{nome, std::move(dados), std::move(data)};
  };
  s.query("SELECT tipo, chave, data_emissao, xml, xml_evento, caminho_s3 FROM escrituracao.xmls(" + periodo + ")",
          [&](const RowView& v) {
            const std::string_view tipo = v.text(0);
            if (!Pedido(r, tipo)) return;
            std::string xml = v.isNull(3) ? std::string() : TextoXml(v.text(3));
            // Storage is asked only when the row gives no text, which spares a network request for
            // each document the database holds.
            if (xml.empty()) xml = DoArmazenamento(storage, std::string(v.text(5)));
            if (xml.empty()) {
              registraPacote("pacote mensal: o documento " + std::string(v.text(1)) + " não tem XML guardado");
              return;
            }
            // With separacao 0, an NFE of 2024-03-05 goes to "NFe/05-03-2024/"; with any other
            // value, to "NFe/".
            const std::string pasta =
                std::string(Pasta(tipo)) + (r.separacao == 0 ? Dia(v.text(2)) + "/" : std::string());
            const std::string data(v.text(2));
            poe(pasta + std::string(v.text(1)) + ".xml", std::move(xml), data);
            ++p.documentos;
            // The event is filed only once its document has been, and does not add to the count.
            if (!v.isNull(4) && !qv::text::Apara(v.text(4)).empty())
              poe(pasta + std::string(v.text(1)) + "-evento.xml", TextoXml(v.text(4)), data);
          });
  // The zip is still empty here, but the company's name, CNPJ and e-mail are already filled in for
  // the caller.
  if (p.documentos == 0) return p;

  if (r.monofasicos) {
    Csv csv("Operação;Tipo;Classificação PIS/COFINS;Valor");
    s.query("SELECT operacao, monofasiconaomonofasico, classificacao, sum(valor) "
            "FROM relatorio.relacao_vendas_monofasico_naomonofasico WHERE codempresa = " + e +
                " AND dataemissao BETWEEN '" + r.inicio + "'::date AND '" + r.fim + "'::date GROUP BY 1, 2, 3 "
                "ORDER BY 2, 1, 3",
            [&](const RowView& v) {
              csv.Linha({std::string(v.text(0)), v.text(1) == "1" ? "Monofásico" : "Não monofásico",
                         std::string(v.text(2)), Valor(v.text(3))});
            });
    poe("Relatorios/Monofasicos.csv", csv.Bytes(), r.fim);
  }
  if (r.entradasP1) {
    // Heading, SELECT and Linha below hold the same fourteen columns in the same order, so a
    // change to one must be made in all three.
    Csv csv("Data Entrada;Modelo;Série;Número;Data Documento;CNPJ/CPF Emitente;UF;Valor Contábil;CFOP;"
            "Base de Cálculo;Alíquota;ICMS;Isentas/Não Tributadas;Outras");
    // One row per analytic line: a note with two CFOPs takes two rows. The LEFT JOIN keeps notes
    // without a participant, with those columns empty, and a blank CNPJ falls back to the CPF.
    s.query("SELECT d.data_es, d.modelo, d.serie, d.numero, d.data_emissao, coalesce(nullif(p.cnpj, ''), p.cpf, ''), "
            "coalesce(p.uf, ''), a.valor_operacao, a.cfop, a.bc_icms, a.aliquota_icms, a.icms, a.isento, a.outros "
            "FROM " + DocumentosDoMes(s, periodo) + " d JOIN " + AnaliticoDoMes(s, periodo) +
                " a ON a.tipo = d.tipo AND a.documento = d.documento LEFT JOIN " + ParticipantesDoMes(s, periodo) +
                    " p ON p.participante = d.participante WHERE NOT d.saida AND d.situacao = 'A' "
                "ORDER BY d.data_es, d.modelo, d.serie, d.numero, a.cfop, a.aliquota_icms",
            [&](const RowView& v) {
              csv.Linha({Dia(v.text(0)), std::string(v.text(1)), std::string(v.text(2)), std::string(v.text(3)),
                         Dia(v.text(4)), std::string(v.text(5)), std::string(v.text(6)), Valor(v.text(7)),
                         std::string(v.text(8)), Valor(v.text(9)), Valor(v.text(10)), Valor(v.text(11)),
                         Valor(v.text(12)), Valor(v.text(13))});
            });
    poe("Relatorios/Registro_Entradas_P1.csv", csv.Bytes(), r.fim);
  }
  if (r.sintegra) {
    // Works on a copy, since the purpose is forced to 1 whatever the request holds. The generator
    // takes its dates from this base while the file's name comes from r.inicio, so both must be of
    // the same month: "2024-03-01" gives "Sintegra_03_2024.txt".
    TaxFileRequest sintegra = r.base;
    sintegra.finalidade = 1;
    std::string texto;
    SintegraGenerator().generate(sintegra, s, texto);
    poe("Sintegra/Sintegra_" + r.inicio.substr(5, 2) + "_" + r.inicio.substr(0, 4) + ".txt",
        qv::text::Utf8ParaWindows1252(texto), r.fim);
  }

  std::vector<ZipEntry> lista;
  lista.reserve(entradas.size());
  // The contents are moved out, not copied, so the map must not be read after this loop.
  for (auto& [nome, entrada] : entradas) lista.push_back(std::move(entrada));
  p.zip = zipOf(lista);
  return p;
}

}  // namespace qvserver
