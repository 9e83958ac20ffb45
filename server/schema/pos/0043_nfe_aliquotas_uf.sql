-- ICMS rates by state, as data the NF-e rules read and an update can change without a release:
-- the internal rate and the poverty-fund (FCP) share of each state, and the interstate rate of each
-- pair of states (7 from the South and South-east, Espírito Santo aside, to the other regions and
-- Espírito Santo; 12 otherwise). Imported goods take 4 by their origin, not by the pair.
CREATE TABLE IF NOT EXISTS auxiliares.aliquota_icms_uf (
  auf_ds_uf varchar(2) PRIMARY KEY,
  auf_pc_interna numeric(5, 2) NOT NULL,
  auf_pc_fcp numeric(5, 2) NOT NULL DEFAULT 0
);
INSERT INTO auxiliares.aliquota_icms_uf (auf_ds_uf, auf_pc_interna, auf_pc_fcp) VALUES
  ('AC', 17, 0), ('AL', 18, 0), ('AM', 18, 0), ('AP', 18, 0), ('BA', 18, 0), ('CE', 18, 0), ('DF', 18, 0),
  ('ES', 17, 0), ('GO', 17, 0), ('MA', 18, 0), ('MG', 18, 0), ('MS', 17, 0), ('MT', 17, 0), ('PA', 17, 0),
  ('PB', 18, 0), ('PE', 18, 0), ('PI', 18, 0), ('PR', 17, 0), ('RJ', 20, 2), ('RN', 18, 0), ('RO', 17.5, 0),
  ('RR', 17, 0), ('RS', 18, 0), ('SC', 17, 0), ('SE', 18, 0), ('SP', 18, 0), ('TO', 18, 0)
ON CONFLICT DO NOTHING;

CREATE TABLE IF NOT EXISTS auxiliares.aliquota_icms_interestadual (
  aie_ds_uf_origem varchar(2) NOT NULL REFERENCES auxiliares.aliquota_icms_uf,
  aie_ds_uf_destino varchar(2) NOT NULL REFERENCES auxiliares.aliquota_icms_uf,
  aie_pc_aliquota numeric(5, 2) NOT NULL,
  PRIMARY KEY (aie_ds_uf_origem, aie_ds_uf_destino)
);
INSERT INTO auxiliares.aliquota_icms_interestadual (aie_ds_uf_origem, aie_ds_uf_destino, aie_pc_aliquota)
SELECT o.auf_ds_uf, d.auf_ds_uf,
       CASE WHEN o.auf_ds_uf IN ('RS', 'SC', 'PR', 'SP', 'MG', 'RJ')
             AND d.auf_ds_uf NOT IN ('RS', 'SC', 'PR', 'SP', 'MG', 'RJ') THEN 7 ELSE 12 END
  FROM auxiliares.aliquota_icms_uf o
  JOIN auxiliares.aliquota_icms_uf d ON d.auf_ds_uf <> o.auf_ds_uf
ON CONFLICT DO NOTHING;
