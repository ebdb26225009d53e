// A self-signed certificate for 127.0.0.1 and its key, for the update check's local TLS server
#pragma once

// Test fixture only: nothing trusts it unless a test adds it. Made once with OpenSSL 3.0, valid
// from 2000 to 2126 (its `req` cannot set a start date, so `ca` signs the request itself):
//   openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes
//       -keyout key.pem -out req.csr -subj /CN=127.0.0.1
//   touch index.txt; echo 01 >serial
//   openssl ca -batch -config ca.cnf -selfsign -keyfile key.pem -in req.csr -out cert.pem
//       -notext -startdate 20000101000000Z -enddate 21261231000000Z
// (each command on one line), with this ca.cnf:
//   [ca]
//   default_ca = test
//   [test]
//   database = index.txt
//   new_certs_dir = .
//   serial = serial
//   default_md = sha256
//   policy = any
//   x509_extensions = ext
//   [any]
//   commonName = supplied
//   [ext]
//   basicConstraints = critical,CA:TRUE
//   subjectAltName = IP:127.0.0.1

namespace kf::test {

inline constexpr char localhostCertificatePem[] = R"(-----BEGIN CERTIFICATE-----
MIIBWzCCAQKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjEyNjEyMzEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABD4NIjMTmZZVf6B1
rLphLVxZWAxXTD93M9FTji/rCuoNZD6k1DhbIAFGxxKTbRYyLZm5+DZM57qsQF+d
EtzelwajQzBBMA8GA1UdEwEB/wQFMAMBAf8wDwYDVR0RBAgwBocEfwAAATAdBgNV
HQ4EFgQUVgfQu8edsGtn9G4zK5txNjAEN7IwCgYIKoZIzj0EAwIDRwAwRAIgAkSu
RGa4hHHSl0yyuiRv6qm8vbnWocvVVbWD9ar0omsCIFfD4kcHfYluF/0xmMdxyYAM
8ZCle+oqRCyhja97v5Bq
-----END CERTIFICATE-----
)";

inline constexpr char localhostKeyPem[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg5HcZ2q6lBiYyg2M0
8VNhQTQws6aOV+3MFPh/FmeKN8mhRANCAAQ+DSIzE5mWVX+gday6YS1cWVgMV0w/
dzPRU44v6wrqDWQ+pNQ4WyABRscSk20WMi2Zufg2TOe6rEBfnRLc3pcG
-----END PRIVATE KEY-----
)";

} // namespace kf::test
